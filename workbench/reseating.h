// Re-seating after edits: seats again the students the edits affected over
// the seats the schedule offers, without moving any section. Each affected
// student takes the best timetable open to them; one who still misses a
// course may have a student moved out of a full section for them, when that
// student can sit as well elsewhere. Nobody ends with fewer of the courses
// they asked for, or fewer seats with a teacher, than before. The order is
// drawn from the run's seed, so one run gives one result.
#pragma once

#include <string>
#include <vector>

#include "engine/run_state.h"

namespace tessivane {

struct ReseatResult {
  // Sections whose students changed, and students whose seats changed,
  // each in ascending order.
  std::vector<std::size_t> changed_sections;
  std::vector<int> students_moved;
};

// Seats again `students`, and every student missing a course they asked for
// among `codes`, in the grid (with its prep entries). `locked` sections
// keep their cell and teacher, as every section here does.
ReseatResult reseat_students(const RunState& run, ScheduleGrid& grid,
                             const std::vector<std::size_t>& locked,
                             const std::vector<int>& students,
                             const std::vector<std::string>& codes);

}  // namespace tessivane
