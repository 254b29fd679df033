/*
 * Indexes a finished grid for the schedule reports. The constructor walks each placement once,
 * recording where each code stands and which cells each section fills. It then walks each standing
 * section to list every student's sections. Queries read these tables, and course facts go to a
 * CourseCatalog built from the class list. The index keeps a reference to the grid, so that grid
 * must outlive it.
 */
#include "reports/schedule_index.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "model/codes.h"
#include "model/render.h"
#include "reports/display_names.h"

namespace tessivane {

const ScheduleGrid& final_grid(const RunState& state) {
  // When chosen_grid_with_preps holds no sections, the master schedule list is returned instead.
  return state.chosen_grid_with_preps.sections.empty() ? state.master_schedule_list
                                                       : state.chosen_grid_with_preps;
}

ScheduleIndex::ScheduleIndex(const RunState& state, const ScheduleGrid& grid)
    : grid_(grid),
      courses_(state.class_list),
      cells_of_section_(grid.sections.size()),
      sections_of_student_(state.student_list.size()) {
  grid.for_each_placement([&](int trimester, int period, std::size_t index) {
    const int cell = ScheduleGrid::cell_number(trimester, period);
    // A section placed in several cells appears in its code's list once per cell.
    places_[code_text(grid.sections[index].code)].push_back({cell, index});
    cells_of_section_[index].push_back(cell);
  });
  grid.for_each_standing_section([&](int, int, std::size_t index) {
    for (int student : grid.sections[index].students) {
      // Student numbers outside the student list are skipped rather than used as indexes.
      if (student < 0 || static_cast<std::size_t>(student) >= sections_of_student_.size()) continue;
      sections_of_student_[student].push_back(index);
    }
  });
}

std::string ScheduleIndex::course_name(const std::string& code) const {
  if (!courses_.has_class(code)) return std::string();
  return course_display_name(code, courses_.first_row(code).course_name);
}

bool ScheduleIndex::has_class_row(const std::string& code) const {
  return courses_.has_class(code);
}

double ScheduleIndex::seat_limit(const std::string& code) const {
  return courses_.largest_capacity(code);
}

bool ScheduleIndex::runs_in_some_trimester(const std::string& code) const {
  return courses_.runs_in_some_trimester(code);
}

const std::vector<SectionPlace>& ScheduleIndex::places_of(const std::string& code) const {
  // A function-local static lets an unknown code get a reference to an empty list.
  static const std::vector<SectionPlace> kNowhere;
  const auto found = places_.find(code);
  return found == places_.end() ? kNowhere : found->second;
}

std::vector<std::size_t> ScheduleIndex::sections_of(const std::string& code) const {
  std::vector<std::size_t> sections;
  for (const auto& place : places_of(code)) {
    // A linear search keeps first-standing order, at a cost that grows with the square of a code's
    // places.
    if (std::find(sections.begin(), sections.end(), place.section) == sections.end())
      sections.push_back(place.section);
  }
  return sections;
}

const std::vector<std::size_t>& ScheduleIndex::sections_of_student(int student) const {
  // at() throws std::out_of_range for a student outside the list.
  return sections_of_student_.at(static_cast<std::size_t>(student));
}

std::vector<std::size_t> ScheduleIndex::student_sections_in(int student, int cell) const {
  std::vector<std::size_t> found;
  for (std::size_t section : sections_of_student(student)) {
    const auto& cells = cells_of_section_[section];
    if (std::find(cells.begin(), cells.end(), cell) != cells.end()) found.push_back(section);
  }
  return found;
}

std::string number_text(double value) {
  // Whole values under 1e15 in size print as integers, so 30.0 gives "30". The bound keeps the
  // cast within int64 range and sends infinities and NaN to render_real.
  if (value == std::floor(value) && std::abs(value) < 1e15)
    return std::to_string(static_cast<std::int64_t>(value));
  return render_real(value);
}

std::string course_label(const std::string& code, const std::string& course) {
  if (course.empty()) return code;
  // A course the exports name by its code needs the code only once.
  if (course == course_display_name(code, CellValue::missing())) return course;
  return code + " " + course;
}

}  // namespace tessivane
