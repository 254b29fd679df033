// The improvement stage: takes the schedule a run chose and makes it one a
// school can teach from. In this order it removes teacher clashes (no
// teacher has two entries in one cell), meets as many of the requests
// students asked for as it can, and keeps teachers on the courses they asked
// for where that costs nothing. It never lets the requests met, the students
// with every request met or the clash count get worse than the run left
// them, and it keeps every rule a schedule keeps: sections only in
// trimesters their class runs in, fixed entries where they are, seats within
// capacity, no student twice in one cell, students only in courses they
// requested.
//
// The search is counted in timetables evaluated, not in seconds, and draws
// only from its own generator seeded from the run's seed, so one seed gives
// one result on any machine. A wall-clock cap is only a safety net, and the
// result says when it cut the search short.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/run_state.h"
#include "engine/schedule_measures.h"

namespace tessivane {

struct ImprovementOptions {
  // Timetables the search may evaluate: the only stop that shapes the
  // result. 0: 500 per student, at least 3,000,000, which every school
  // tried so far finishes well inside.
  std::int64_t work_budget = 0;
  // A safety net: a search still going after this many seconds ends, and
  // the run's schedule is kept as it was. Negative: 30 seconds and one more
  // per 1,000 students, so a large school on a busy machine is not cut off.
  double seconds_cap = -1;
  // Seconds since the stage began; the machine's steady clock when empty.
  std::function<double()> clock;
  // Called now and then with the share of the work done, from 0 to 1.
  std::function<void(double)> progress;
  // Sections of the run's grid (indexes into its table) that keep their
  // cell and teacher and are never closed: the scheduler's locks.
  std::vector<std::size_t> locked_sections;
};

struct ImprovementResult {
  // The improved grid with its prep entries, and the grid the run chose.
  ScheduleGrid grid;
  ScheduleMeasures before;
  ScheduleMeasures after;
  // Clashes left that no moves or teacher swaps could remove.
  std::int64_t unavoidable_clashes = 0;
  // Why each clash that is left stays.
  std::vector<std::string> clash_reasons;
  // Clashes left that moves could remove only by breaking a rule: taking a
  // course from a student, seating students without a teacher or giving a
  // teacher more sections than their limit.
  std::int64_t removable_clashes_left = 0;
  // The run's own satisfaction figures, which count fillers as met.
  double student_satisfaction_before = 0.0;
  double student_satisfaction_after = 0.0;
  double teacher_satisfaction_before = 0.0;
  double teacher_satisfaction_after = 0.0;
  std::int64_t sections_moved = 0;
  std::int64_t teachers_changed = 0;
  std::int64_t sections_closed = 0;
  std::int64_t sections_opened = 0;
  std::int64_t work_done = 0;
  // The wall-clock cap stopped the search before its budget.
  bool cut_short = false;
  // The search ended worse than the run in some figure (a budget too small
  // to re-seat the students of moved sections), so the run's schedule stays.
  bool kept_run_schedule = false;
};

// Improves the run's chosen grid (`chosen_grid_with_preps`); the run's
// records are only read.
ImprovementResult improve_schedule(const RunState& state, const ImprovementOptions& options = {});

}  // namespace tessivane
