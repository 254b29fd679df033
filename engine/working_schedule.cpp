/*
 * Builds the compact view from a grid. Courses and teachers get dense numbers on first sight. Each
 * placed section becomes a WorkingSection with its first cell, seat limit and allowed cells, and
 * each student gets a per-cell seat table filled from the enrolments. seat, unseat, move_section
 * and close_section keep section student lists and seat tables in step, and to_grid writes the
 * result over a copy of the original grid through grid_index.
 */
#include "engine/working_schedule.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/code_lookups.h"
#include "engine/schedule_measures.h"
#include "model/codes.h"
#include "model/render.h"
#include "model/settings.h"

namespace tessivane {

namespace {

// A prep with a period digit has its period fixed by its code; a prep for
// any free period ("6") may go to any free period of its teacher.
bool is_fixed_entry(const std::string& code) {
  if (is_prep_code(code)) return code_slice(code, 4, 5) != "6";
  return is_off_roll_code(code) || code == std::to_string(kAcademicTutorCode);
}

// The largest capacity among the code's class rows, rounded up; a capacity that is not a number
// counts as 0. For example, rows of 24.5 and 30 give 30, and 24.5 alone gives 25. A code with no
// numeric capacity gets 0 and so never has a free seat.
int seat_limit_of(const std::vector<ClassRow>& class_list, const std::vector<std::size_t>& rows) {
  double limit = 0;
  for (std::size_t row : rows)
    limit = std::max(limit, class_list[row].capacity.number().value_or(0));
  return static_cast<int>(std::ceil(limit));
}

std::uint16_t allowed_cells_of(const std::vector<ClassRow>& class_list,
                               const std::vector<std::size_t>& rows) {
  // Bit c is set for every period of each trimester that any of the code's rows is offered in;
  // with no rows the mask stays 0.
  std::uint16_t cells = 0;
  for (std::size_t row : rows) {
    for (int trimester = 0; trimester < ScheduleGrid::kTrimesters; ++trimester) {
      if (!class_list[row].offered_in(trimester)) continue;
      for (int period = 0; period < ScheduleGrid::kPeriods; ++period)
        cells =
            static_cast<std::uint16_t>(cells | 1U << ScheduleGrid::cell_number(trimester, period));
    }
  }
  return cells;
}

}  // namespace

// Each new number also opens an empty section list and teacher list, so the three per-course
// vectors keep one length.
int WorkingSchedule::course_number(const std::string& code) {
  const auto [found, added] = course_by_code_.emplace(code, static_cast<int>(course_codes.size()));
  if (!added) return found->second;
  course_codes.push_back(code);
  sections_of_course.emplace_back();
  teachers_of_course.emplace_back();
  return static_cast<int>(course_codes.size()) - 1;
}

int WorkingSchedule::teacher_number(const CellValue& name) {
  const std::string text = plain_form(name);
  // Names that never clash get kNoTeacherId and no entry in teacher_names.
  if (never_clashes(text)) return kNoTeacherId;
  const auto [found, added] =
      teacher_by_text_.emplace(text, static_cast<int>(teacher_names.size()));
  if (!added) return found->second;
  teacher_names.push_back(name);
  return static_cast<int>(teacher_names.size()) - 1;
}

WorkingSchedule::WorkingSchedule(const RunState& state, const ScheduleGrid& grid) {
  // Teacher-list teachers are numbered before any section teacher, in list order.
  for (const auto& teacher : state.teacher_list) teacher_number(teacher.name);
  // A section placed in several cells collects them in walk order; the first becomes its cell, the
  // rest extra_cells.
  std::vector<std::vector<int>> cells_of(grid.sections.size());
  grid.for_each_placement([&](int trimester, int period, std::size_t index) {
    cells_of[index].push_back(ScheduleGrid::cell_number(trimester, period));
  });

  const ClassRowsByCode rows_by_code(state.class_list);
  for (std::size_t index = 0; index < grid.sections.size(); ++index) {
    // Sections standing in no cell are left out, so working indices differ from grid indices;
    // grid_index keeps the link.
    if (cells_of[index].empty()) continue;
    const Section& section = grid.sections[index];
    const std::string code = code_text(section.code);
    const auto& rows = rows_by_code.rows_of(code);
    WorkingSection working;
    working.grid_index = index;
    working.course = course_number(code);
    working.teacher = teacher_number(section.teacher);
    working.cell = cells_of[index].front();
    working.extra_cells.assign(cells_of[index].begin() + 1, cells_of[index].end());
    working.seat_limit = seat_limit_of(state.class_list, rows);
    working.prep = is_prep_code(code);
    working.fixed = is_fixed_entry(code) || working.spans_cells();
    working.allowed_cells = allowed_cells_of(state.class_list, rows);
    // The current cell is always allowed, even when the code's rows offer none of its trimesters.
    working.allowed_cells = static_cast<std::uint16_t>(working.allowed_cells | 1U << working.cell);
    working.students = section.students;
    sections_of_course[static_cast<std::size_t>(working.course)].push_back(
        static_cast<int>(sections.size()));
    sections.push_back(std::move(working));
  }

  // Sized after the sections, so teachers first seen as section teachers are covered too; they
  // keep no courses and 0 codes.
  courses_of_teacher.resize(teacher_names.size());
  codes_of_teacher.resize(teacher_names.size(), 0);
  for (const auto& teacher : state.teacher_list) {
    const int number = teacher_number(teacher.name);
    if (number == kNoTeacherId) continue;
    // += because rows with the same plain form share one number, and their code counts add up.
    codes_of_teacher[static_cast<std::size_t>(number)] += static_cast<int>(teacher.codes.size());
    for (const auto& code : teacher.codes) {
      if (!is_course_code(code)) continue;
      courses_of_teacher[static_cast<std::size_t>(number)].push_back(course_number(code));
      // Unlike courses_of_teacher, each course's list holds a teacher once.
      auto& listers = teachers_of_course[static_cast<std::size_t>(course_number(code))];
      if (std::find(listers.begin(), listers.end(), number) == listers.end())
        listers.push_back(number);
    }
  }

  students.resize(state.student_list.size());
  for (std::size_t s = 0; s < students.size(); ++s) {
    WorkingStudent& student = students[s];
    student.seat.fill(kNoSection);
    const auto& requests = state.student_list[s];
    // A student with fewer than class_max requests keeps an empty request list and real_count 0,
    // but still gets a seat table below.
    if (requests.size() < static_cast<std::size_t>(settings::class_max)) continue;
    for (int position = 0; position < settings::class_max; ++position)
      student.requests.push_back(course_number(requests[static_cast<std::size_t>(position)]));
    student.real_count = real_request_count(state, s);
  }
  for (std::size_t x = 0; x < sections.size(); ++x) {
    const WorkingSection& section = sections[x];
    for (int student : section.students) {
      if (student < 0 || static_cast<std::size_t>(student) >= students.size()) continue;
      auto& seat = students[static_cast<std::size_t>(student)].seat;
      // Every cell the section stands in is marked, so a spanning section holds all its cells for
      // its students.
      seat[static_cast<std::size_t>(section.cell)] = static_cast<int>(x);
      for (int cell : section.extra_cells)
        seat[static_cast<std::size_t>(cell)] = static_cast<int>(x);
    }
  }
}

void WorkingSchedule::seat(int student, int section) {
  WorkingSection& working = sections[static_cast<std::size_t>(section)];
  working.students.push_back(student);
  // Only the section's main cell is written; extra cells are not touched.
  students[static_cast<std::size_t>(student)].seat[static_cast<std::size_t>(working.cell)] =
      section;
}

void WorkingSchedule::unseat(int student, int section) {
  WorkingSection& working = sections[static_cast<std::size_t>(section)];
  // Removes every copy of the student from the list.
  std::erase(working.students, student);
  auto& seat =
      students[static_cast<std::size_t>(student)].seat[static_cast<std::size_t>(working.cell)];
  // Cleared only if it still points here, so a seat the student holds elsewhere in the cell
  // survives.
  if (seat == section) seat = kNoSection;
}

void WorkingSchedule::move_section(int section, int cell, int teacher) {
  WorkingSection& working = sections[static_cast<std::size_t>(section)];
  working.teacher = teacher;
  // The teacher is replaced even when the cell stays.
  if (working.cell == cell) return;
  std::vector<int> kept;
  for (int student : working.students) {
    auto& seat = students[static_cast<std::size_t>(student)].seat;
    seat[static_cast<std::size_t>(working.cell)] = kNoSection;
    // The old seat is cleared for all; a student already seated in the new cell then leaves this
    // section. For example, with students 3 and 7 where 7 sits elsewhere in the new cell, 3 moves
    // along and 7 keeps only the other seat.
    if (seat[static_cast<std::size_t>(cell)] != kNoSection) continue;
    seat[static_cast<std::size_t>(cell)] = section;
    kept.push_back(student);
  }
  working.students = std::move(kept);
  working.cell = cell;
}

void WorkingSchedule::close_section(int section) {
  WorkingSection& working = sections[static_cast<std::size_t>(section)];
  // Walks a copy, since unseat erases from working.students.
  for (int student : std::vector<int>(working.students)) unseat(student, section);
  // A non-spanning section with kNoCell matches no cell, so to_grid removes it from all of them.
  working.cell = kNoCell;
}

ScheduleGrid WorkingSchedule::to_grid(const ScheduleGrid& original) const {
  ScheduleGrid grid = original;
  // Grid indices that no working section has stay null and are left untouched by the erase below.
  std::vector<const WorkingSection*> by_grid_index(original.sections.size(), nullptr);
  for (const auto& section : sections) by_grid_index[section.grid_index] = &section;

  for (const auto& section : sections) {
    Section& target = grid.sections[section.grid_index];
    // Sections without a teacher number keep the grid's teacher.
    if (section.teacher != kNoTeacherId)
      target.teacher = teacher_names[static_cast<std::size_t>(section.teacher)];
    target.students = section.students;
    // Students are written in ascending order.
    std::sort(target.students.begin(), target.students.end());
  }
  for (int trimester = 0; trimester < ScheduleGrid::kTrimesters; ++trimester) {
    for (int period = 0; period < ScheduleGrid::kPeriods; ++period) {
      const int cell = ScheduleGrid::cell_number(trimester, period);
      // First pass removes each non-spanning section from every cell but its current one, keeping
      // the order of what stays.
      std::erase_if(grid.cells[trimester][period], [&](std::size_t index) {
        const WorkingSection* section = by_grid_index[index];
        return section && !section->spans_cells() && section->cell != cell;
      });
    }
  }
  for (int trimester = 0; trimester < ScheduleGrid::kTrimesters; ++trimester) {
    for (int period = 0; period < ScheduleGrid::kPeriods; ++period) {
      const int cell = ScheduleGrid::cell_number(trimester, period);
      auto& target = grid.cells[trimester][period];
      for (const auto& section : sections) {
        if (section.spans_cells() || section.cell != cell) continue;
        // Second pass appends sections to the cell they moved into; the find keeps one that stayed
        // from being added twice. Spanning sections are touched by neither pass and keep their
        // original cells.
        if (std::find(target.begin(), target.end(), section.grid_index) == target.end())
          target.push_back(section.grid_index);
      }
    }
  }
  return grid;
}

}  // namespace tessivane
