/*
 * Builds one Course per code text in a single pass over the class list, folding every row of a
 * code into it. The lookups then answer from that summary, and first_row indexes back into the
 * referenced class list.
 */
#include "engine/course_catalog.h"

#include <algorithm>
#include <cmath>

#include "model/codes.h"

namespace tessivane {

CourseCatalog::CourseCatalog(const std::vector<ClassRow>& class_list) : class_list_(class_list) {
  for (std::size_t row = 0; row < class_list.size(); ++row) {
    const ClassRow& class_row = class_list[row];
    std::string code = code_text(class_row.code);
    // try_emplace keeps the first row of a code; later rows only raise the capacity and add
    // trimester bits.
    auto [found, added] = courses_.try_emplace(code, Course{row, 0.0, 0});
    if (added) codes_.push_back(std::move(code));
    Course& course = found->second;
    course.largest_capacity =
        std::max(course.largest_capacity, class_row.capacity.number().value_or(0.0));
    for (int trimester = 0; trimester < ScheduleGrid::kTrimesters; ++trimester) {
      if (class_row.offered_in(trimester)) course.trimesters |= 1U << trimester;
    }
  }
}

const CourseCatalog::Course* CourseCatalog::find(const std::string& code) const {
  const auto found = courses_.find(code);
  return found == courses_.end() ? nullptr : &found->second;
}

const ClassRow& CourseCatalog::first_row(const std::string& code) const {
  // at() throws std::out_of_range for a code without a class row.
  return class_list_[courses_.at(code).first_row];
}

double CourseCatalog::largest_capacity(const std::string& code) const {
  const Course* course = find(code);
  return course ? course->largest_capacity : 0.0;
}

std::int64_t CourseCatalog::seats(const std::string& code) const {
  // Example: a capacity of 30.5 gives 31 seats.
  return static_cast<std::int64_t>(std::ceil(largest_capacity(code)));
}

bool CourseCatalog::runs_in(const std::string& code, int trimester) const {
  const Course* course = find(code);
  return course && (course->trimesters >> trimester & 1U) != 0;
}

bool CourseCatalog::runs_in_some_trimester(const std::string& code) const {
  const Course* course = find(code);
  return course && course->trimesters != 0;
}

std::uint16_t CourseCatalog::allowed_cells(const std::string& code) const {
  const Course* course = find(code);
  if (!course) return 0;
  std::uint16_t cells = 0;
  for (int trimester = 0; trimester < ScheduleGrid::kTrimesters; ++trimester) {
    // Example: a code run in trimesters 0 and 2 gets the five cell bits of each, ten bits in all.
    if ((course->trimesters >> trimester & 1U) != 0)
      cells = static_cast<std::uint16_t>(cells | trimester_cells(trimester));
  }
  return cells;
}

}  // namespace tessivane
