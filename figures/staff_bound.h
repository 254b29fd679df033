// How many of the requests students made the school's own staff could teach
// at most, whatever the schedule: an upper bound that tells a scheduler how
// far a schedule is from what the staff allow.
//
// In each trimester a teacher teaches at most five sections less the periods
// the schedule's prep entries and off-roll sections hold for them there, and
// only courses the teacher listed that run in that trimester; a section seats
// at most its class's capacity; the seats of a course meet at most the
// requests for it. Sections may be split into fractions (a linear
// relaxation), so the bound is never below what a real schedule reaches.
// Requests for off-roll and academic tutor classes need no teacher of their
// own and count as teachable.
//
// The best fractional plan is found exactly: courses are served in order of
// their capacity, largest first, each by as much flow as the teachers'
// periods still allow (rerouting the earlier courses' sections but never
// shrinking them), which is optimal because the seats a set of courses can
// receive form a polymatroid.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/run_state.h"

namespace tessivane {

struct StaffBound {
  std::int64_t real_requests = 0;
  // Requests the staff could teach at most, the off-roll and tutor ones
  // included.
  double teachable = 0;
  // Per course code: the sections the plan gives it (fractions allowed).
  std::map<std::string, double> sections_by_code;

  double percent() const;
};

StaffBound staff_bound(const RunState& state, const ScheduleGrid& grid_with_preps);

}  // namespace tessivane
