/*
 * Builds the roster from a finished run. Teachers are matched to their survey rows by name, and
 * students are paired with survey names and e-mails by position. Each standing section that is not
 * a prep is kept with its course name, cells, teacher index and distinct students. Names are
 * compared only through plain_form, so the teacher list, the survey rows and the sections' teacher
 * names match only as far as their plain forms agree.
 */
#include "reports/roster.h"

#include "model/codes.h"
#include "model/render.h"
#include "reports/display_names.h"

namespace tessivane {

namespace {

// Each kept teacher's survey row: the first row of that name not yet taken,
// so two teachers of one name keep their own rows.
std::vector<RosterPerson> roster_teachers(const RunState& state) {
  // Each plain name's survey row indexes, in survey order; teachers of that name use them up one
  // after another.
  std::unordered_map<std::string, std::vector<std::size_t>> rows_of_name;
  for (std::size_t r = 0; r < state.teacher_contacts.size(); ++r)
    rows_of_name[plain_form(state.teacher_contacts[r].name)].push_back(r);
  std::unordered_map<std::string, std::size_t> taken;
  std::vector<RosterPerson> teachers;
  teachers.reserve(state.teacher_list.size());
  for (std::size_t t = 0; t < state.teacher_list.size(); ++t) {
    const std::string key = plain_form(state.teacher_list[t].name);
    // Before any survey row is found, the row is the teacher's list position plus one, and the
    // e-mail and room are empty.
    RosterPerson person{survey_text(state.teacher_list[t].name), "", t + 1, ""};
    const auto rows = rows_of_name.find(key);
    // Counts the rows of this name that earlier teachers took. For example, namesakes with rows at
    // indexes 2 and 6 get rows 3 and 7, and a third namesake keeps the defaults.
    std::size_t& next = taken[key];
    if (rows != rows_of_name.end() && next < rows->second.size()) {
      const std::size_t r = rows->second[next++];
      person.email = survey_text(state.teacher_contacts[r].email);
      person.room = survey_text(state.teacher_contacts[r].room);
      person.row = r + 1;
    }
    teachers.push_back(std::move(person));
  }
  return teachers;
}

std::vector<RosterPerson> roster_students(const RunState& state) {
  // A student past the end of the survey's names or e-mails keeps an empty name or e-mail; the row
  // is always the position plus one.
  std::vector<RosterPerson> students(state.student_list.size());
  for (std::size_t s = 0; s < students.size(); ++s) {
    students[s].row = s + 1;
    if (s < state.student_names.size()) students[s].name = survey_text(state.student_names[s]);
    if (s < state.student_emails.size()) students[s].email = survey_text(state.student_emails[s]);
  }
  return students;
}

std::vector<int> distinct_students(const Section& section, std::size_t student_count) {
  std::vector<bool> seen(student_count, false);
  std::vector<int> students;
  students.reserve(section.students.size());
  for (int student : section.students) {
    // Indexes outside the student list are dropped, and a student listed twice is kept once, at
    // the first place.
    if (student < 0 || static_cast<std::size_t>(student) >= student_count) continue;
    if (seen[student]) continue;
    seen[student] = true;
    students.push_back(student);
  }
  return students;
}

}  // namespace

std::string survey_text(const CellValue& cell) {
  return cell.is_missing() ? std::string() : plain_form(cell);
}

std::unordered_map<std::string, std::string> rooms_by_teacher(const RunState& state) {
  std::unordered_map<std::string, std::string> rooms;
  auto teachers = roster_teachers(state);
  // try_emplace keeps the first teacher of a name, so a namesake's room never replaces it.
  for (std::size_t t = 0; t < teachers.size(); ++t)
    rooms.try_emplace(plain_form(state.teacher_list[t].name), std::move(teachers[t].room));
  return rooms;
}

Roster make_roster(const RunState& state, const ScheduleIndex& index) {
  Roster roster;
  roster.teachers = roster_teachers(state);
  roster.students = roster_students(state);
  std::unordered_map<std::string, std::size_t> teacher_of_name;
  for (std::size_t t = 0; t < roster.teachers.size(); ++t)
    teacher_of_name.try_emplace(plain_form(state.teacher_list[t].name), t);

  const ScheduleGrid& grid = index.grid();
  grid.for_each_standing_section([&](int, int, std::size_t s) {
    const Section& section = grid.sections[s];
    RosterSection entry{code_text(section.code), survey_text(section.course_name), std::nullopt,
                        index.cells_of(s), distinct_students(section, roster.students.size())};
    if (is_prep_code(entry.code)) return;
    // An empty survey course name falls back to the index's name for the code, then to the display
    // name.
    if (entry.course.empty()) entry.course = index.course_name(entry.code);
    if (entry.course.empty()) entry.course = course_display_name(entry.code, section.course_name);
    const auto teacher = teacher_of_name.find(plain_form(section.teacher));
    // A section whose teacher name matches no kept teacher is left without a teacher.
    if (teacher != teacher_of_name.end()) entry.teacher = teacher->second;
    roster.sections.push_back(std::move(entry));
  });
  return roster;
}

}  // namespace tessivane
