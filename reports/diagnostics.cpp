/*
 * Reports conflicts in the chosen schedule and the classes students did not get, to the console
 * and the window. The student check counts each student's placements in every trimester-period
 * cell, found through for_each_student_slot. The teacher check counts sections per cell, keyed by
 * the teacher's name. Outside print mode, each conflict line is printed only when at least one
 * conflict exists.
 */
#include "reports/diagnostics.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "engine/student_slots.h"
#include "model/codes.h"
#include "model/render.h"
#include "model/settings.h"

namespace tessivane {

void double_scheduled_students(const RunState& state, StageContext& context) {
  const std::size_t student_count = state.student_list.size();
  // Each student has one counter per grid cell; a count of 2 or more in any cell marks that
  // student as double-booked.
  std::vector<std::array<int, ScheduleGrid::kCells>> slots(student_count);
  for_each_student_slot(state.master_schedule_list, student_count,
                        [&](int trimester, int period, std::size_t, int student) {
                          ++slots[student][ScheduleGrid::cell_number(trimester, period)];
                        });
  std::vector<Value> found;
  for (std::size_t s = 0; s < student_count; ++s) {
    const bool twice = std::any_of(slots[s].begin(), slots[s].end(), [](int n) { return n >= 2; });
    // A student whose position lies past the end of student_names is left out of both the printed
    // list and the count.
    if (twice && s < state.student_names.size()) found.emplace_back(state.student_names[s]);
  }
  if (!settings::print_mode && found.empty()) return;
  const auto count = static_cast<std::int64_t>(found.size());
  console_line(context.console, "There are " + std::to_string(count) + " " +
                                    basic_plural_grammar("student", count) +
                                    " in too many classes in the same period.");
  console_line(context.console, "They are:", Value::list(std::move(found)));
}

void double_scheduled_teachers(const RunState& state, StageContext& context) {
  const ScheduleGrid& grid = state.master_schedule_list;
  std::array<std::unordered_map<std::string, int>, ScheduleGrid::kCells> sections_of;
  grid.for_each_placement([&](int trimester, int period, std::size_t index) {
    // Sections are keyed by the plain form of their teacher value, so teacher cells that render
    // alike count as one teacher.
    ++sections_of[ScheduleGrid::cell_number(trimester, period)]
                 [plain_form(grid.sections[index].teacher)];
  });
  std::int64_t count = 0;
  // Only teachers in teacher_list are checked; a name that appears on sections but not in that
  // list is never counted.
  for (const auto& teacher : state.teacher_list) {
    const std::string name = plain_form(teacher.name);
    const bool twice = std::any_of(sections_of.begin(), sections_of.end(), [&](const auto& counts) {
      const auto found = counts.find(name);
      return found != counts.end() && found->second >= 2;
    });
    if (twice) ++count;
  }
  if (!settings::print_mode && count == 0) return;
  console_line(context.console, "There are " + std::to_string(count) + " " +
                                    basic_plural_grammar("teacher", count) +
                                    " teaching multiple classes in the same period.");
}

void print_failures(RunState& state, RunEnvironment& environment) {
  auto& failures = state.list_of_failures;
  const bool make_box = settings::print_mode && !failures.empty();
  // An ascending stable sort followed by a reverse gives failures in descending count order;
  // records with equal counts end up in the reverse of their earlier order.
  std::stable_sort(
      failures.begin(), failures.end(),
      [](const FailureRecord& a, const FailureRecord& b) { return a.count < b.count; });
  std::reverse(failures.begin(), failures.end());

  std::vector<std::string> lines;
  for (const auto& record : failures) {
    // A failure record yields one line for each class_list row with the same code text. A code
    // listed on two rows gives two lines, and a code not listed gives none.
    for (const auto& row : state.class_list) {
      if (!same_code_text(row.code, record.code)) continue;
      lines.push_back(
          record.code + " " + plain_form(row.course_name) + " has " + std::to_string(record.count) +
          " " + basic_plural_grammar("student", record.count) + " who did not get this class.\n");
    }
  }
  if (make_box) environment.window.show_failure_box(lines);
  if (settings::print_mode) {
    console_line(environment.console, "The List_of_Failures list", list_value(failures));
  }
}

}  // namespace tessivane
