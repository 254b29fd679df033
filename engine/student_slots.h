// Which students a grid names, and where. A student is in a cell when any
// slot of any section there reads as the student's index: an enrolled
// student's slot, but also a code, course name or teacher that happens to be
// written as that number. Every stage that asks "is this student here?"
// asks it through these functions, so the rule holds at any size.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "model/records.h"

namespace tessivane {

// The student index a text reads as: plain decimal digits, no leading zero,
// below the number of students.
std::optional<int> student_named_by(std::string_view text, std::size_t student_count);

// For each section of the grid's table, the students its code, course name
// and teacher read as (one entry per such slot).
std::vector<std::vector<int>> students_named_by_fixed_slots(const ScheduleGrid& grid,
                                                            std::size_t student_count);

// Calls visit(trimester, period, section_index, student) for every slot of
// every section that names a student, walking the grid in order: trimesters,
// periods, sections in cell order, then the slots of each section in order.
template <class Visit>
void for_each_student_slot(const ScheduleGrid& grid, std::size_t student_count, Visit visit) {
  const auto fixed = students_named_by_fixed_slots(grid, student_count);
  grid.for_each_placement([&](int trimester, int period, std::size_t index) {
    for (int student : fixed[index]) visit(trimester, period, index, student);
    for (int student : grid.sections[index].students) {
      if (student >= 0 && static_cast<std::size_t>(student) < student_count) {
        visit(trimester, period, index, student);
      }
    }
  });
}

}  // namespace tessivane
