// An independent check of an improved schedule against the run's own: the
// rules the improvement stage promises, computed straight from the two grids
// and the run's records, sharing no code with the stage. Tests use it, and
// `tessivane-check-improvement` prints it for a school folder.
//
// It works on grids rather than on the written files because the files
// cannot tell which of two sections of one course in one period a student
// sits in, and so cannot tell a taught seat from an untaught one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/run_state.h"

namespace tessivane {

struct ImprovementCheck {
  // Requests students made (not the fillers), as a multiset.
  std::int64_t real_requests = 0;
  // Met at all, in any section of the course.
  std::int64_t met_before = 0;
  std::int64_t met_after = 0;
  // Met in a taught seat: the section's teacher has no other entry (section
  // or prep) in that period; off-roll and tutor seats need no teacher.
  std::int64_t taught_before = 0;
  std::int64_t taught_after = 0;
  std::int64_t students = 0;
  // Students with every request met in a taught seat.
  std::int64_t complete_before = 0;
  std::int64_t complete_after = 0;
  // Students without a course they asked for and sat in before.
  std::int64_t students_losing_a_course = 0;
  // Students with fewer requests met in taught seats than before.
  std::int64_t students_losing_a_taught_seat = 0;
  // Teachers with more than fifteen entries (sections and preps; two entries
  // their codes fix into one period count once).
  std::int64_t teachers_over_limit = 0;
  int most_sections_of_a_teacher = 0;
  // Entries beyond one per teacher and period, preps counted.
  std::int64_t clashes_before = 0;
  std::int64_t clashes_after = 0;
  // Of clashes_after, those between entries that their codes fix into that
  // period (preps with a period digit, off-roll sections, and a prep for any
  // period of a trimester whose every period they hold): no move removes
  // them.
  std::int64_t fixed_clashes_after = 0;
  // Every broken rule, one line each (at most a few per rule).
  std::vector<std::string> violations;

  bool keeps_every_rule() const { return violations.empty(); }
};

// Checks the improved grid against the plain one; every rule of the
// improvement is checked, the one-entry-per-period rule of teachers too.
ImprovementCheck check_improvement(const RunState& state, const ScheduleGrid& plain,
                                   const ScheduleGrid& improved);

}  // namespace tessivane
