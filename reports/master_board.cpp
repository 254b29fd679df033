/*
 * Lays the master schedule out as board rows. fill_teacher_rows makes one row per distinct teacher
 * name, from the teacher list and then the teacher file, and sends each grid placement to the
 * tutor row, the needs-a-teacher row or its teacher's row, noting each teacher's first non-prep
 * code. master_board then walks the class list, adding a heading for each code that is not all
 * digits and filing teachers under the code of their first class. Teachers left unfiled come after
 * an "Other teachers" heading, and the needs-a-teacher and tutor rows always end the board.
 */
#include "reports/master_board.h"

#include <algorithm>
#include <unordered_map>

#include "model/codes.h"
#include "model/render.h"
#include "reports/display_names.h"
#include "reports/timetables.h"

namespace tessivane {

namespace {

// A tutor code counts as the tutor row only when taught by the academic tutor; under any other
// named teacher it stays on that teacher's row.
BoardRow::Kind kind_of(const std::string& teacher, const std::string& code) {
  if (is_tutor_code(code) && teacher == kAcademicTutorTeacher) return BoardRow::Kind::kTutor;
  if (teacher == kNoTeacher) return BoardRow::Kind::kNoTeacher;
  return BoardRow::Kind::kTeacher;
}

struct TeacherRows {
  std::vector<BoardRow> rows;
  std::vector<std::string> first_class;
  std::unordered_map<std::string, std::size_t> position;
};

TeacherRows fill_teacher_rows(const RunState& state, const ScheduleIndex& index,
                              BoardRow& no_teacher, BoardRow& tutor) {
  TeacherRows teachers;
  const TeacherDisplayNames teacher_names(state);
  const auto add_teacher = [&](const std::string& name) {
    // try_emplace fails for a name already seen, so a teacher in both lists gets one row, at the
    // place of its first listing.
    if (!teachers.position.try_emplace(name, teachers.rows.size()).second) return;
    teachers.rows.push_back(BoardRow{BoardRow::Kind::kTeacher, teacher_names.of(name), {}, name});
    teachers.first_class.emplace_back();
  };
  for (const auto& teacher : state.teacher_list) add_teacher(plain_form(teacher.name));
  for (const auto& name : state.teacher_file_names) add_teacher(name);
  const ScheduleGrid& grid = index.grid();
  grid.for_each_placement([&](int trimester, int period, std::size_t section_index) {
    const Section& section = grid.sections[section_index];
    const std::string code = code_text(section.code);
    const std::string teacher = plain_form(section.teacher);
    const BoardEntry entry{code, course_display_name(code, section.course_name),
                           seats_text(index, section, section.students.size()), section_index};
    const int cell = ScheduleGrid::cell_number(trimester, period);
    const auto kind = kind_of(teacher, code);
    const auto found = teachers.position.find(teacher);
    if (kind == BoardRow::Kind::kTutor) {
      tutor.cells[cell].push_back(entry);
    } else if (kind == BoardRow::Kind::kNoTeacher || found == teachers.position.end()) {
      no_teacher.cells[cell].push_back(entry);
    } else {
      teachers.rows[found->second].cells[cell].push_back(entry);
      auto& first = teachers.first_class[found->second];
      // Placements come in the grid's order, so the first non-prep code met decides where the
      // teacher is filed; a teacher with only preps keeps an empty code.
      if (first.empty() && !is_prep_code(code)) first = code;
    }
  });
  // A teacher with no entry in any cell keeps a row, relabelled by no_classes_label.
  for (BoardRow& row : teachers.rows) {
    if (std::all_of(row.cells.begin(), row.cells.end(),
                    [](const auto& entries) { return entries.empty(); }))
      row.label = no_classes_label(row.label);
  }
  return teachers;
}

}  // namespace

std::vector<BoardRow> master_board(const RunState& state, const ScheduleIndex& index) {
  BoardRow no_teacher{BoardRow::Kind::kNoTeacher, std::string(kNeedsTeacherRowLabel), {}, {}};
  BoardRow tutor{BoardRow::Kind::kTutor, std::string(kTutorRowLabel), {}, {}};
  TeacherRows teachers = fill_teacher_rows(state, index, no_teacher, tutor);

  std::unordered_map<std::string, std::vector<std::size_t>> teachers_by_class;
  // Teachers are grouped by first class code; those with an empty code land under the empty key,
  // which the loop below never files.
  for (std::size_t t = 0; t < teachers.rows.size(); ++t)
    teachers_by_class[teachers.first_class[t]].push_back(t);

  std::vector<BoardRow> board;
  std::vector<bool> filed(teachers.rows.size(), false);
  for (const auto& class_row : state.super_class_list) {
    const std::string code = code_text(class_row.code);
    // A code that is not all digits is a department heading; an all-digit code files its teachers
    // under the last heading added.
    if (!is_all_digits(code)) board.push_back(BoardRow{BoardRow::Kind::kHeading, code, {}, {}});
    const auto found = teachers_by_class.find(code);
    if (code.empty() || found == teachers_by_class.end()) continue;
    for (std::size_t t : found->second) {
      // The flag keeps a teacher to one row when the class list names its code more than once.
      if (filed[t]) continue;
      filed[t] = true;
      board.push_back(teachers.rows[t]);
    }
  }
  bool heading_added = false;
  for (std::size_t t = 0; t < teachers.rows.size(); ++t) {
    if (filed[t]) continue;
    // The heading is added once, and only when at least one teacher is left unfiled.
    if (!heading_added)
      board.push_back(
          BoardRow{BoardRow::Kind::kHeading, std::string(kOtherTeachersHeading), {}, {}});
    heading_added = true;
    board.push_back(teachers.rows[t]);
  }
  board.push_back(std::move(no_teacher));
  board.push_back(std::move(tutor));
  return board;
}

}  // namespace tessivane
