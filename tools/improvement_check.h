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
  std::int64_t met_before = 0;
  std::int64_t met_after = 0;
  std::int64_t students = 0;
  std::int64_t complete_before = 0;
  std::int64_t complete_after = 0;
  // Students without a course they asked for and sat in before.
  std::int64_t students_losing_a_course = 0;
  // Seats in sections with a teacher (all but "No Teacher").
  std::int64_t taught_seats_before = 0;
  std::int64_t taught_seats_after = 0;
  // Students who sat in a taught section of a course and now sit in a
  // "No Teacher" section of it that a teacher listed.
  std::int64_t students_moved_to_untaught = 0;
  // Teachers with more sections (preps not counted) than 15 or than the run
  // gave them, whichever is more.
  std::int64_t teachers_over_limit = 0;
  int most_sections_of_a_teacher = 0;
  std::int64_t clashes_before = 0;
  std::int64_t clashes_after = 0;
  // Every broken rule, one line each (at most a few per rule).
  std::vector<std::string> violations;

  bool keeps_every_rule() const { return violations.empty(); }
};

ImprovementCheck check_improvement(const RunState& state, const ScheduleGrid& plain,
                                   const ScheduleGrid& improved);

}  // namespace tessivane
