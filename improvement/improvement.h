// The improvement stage: takes the schedule a run chose and makes it one a
// school can teach from. No teacher is left with two entries in one period:
// clashes are removed by moving sections and changing teachers where that
// can be done, and otherwise the smaller section keeps its students and
// period and is left needing a teacher. Then, in this order, it raises the
// requests students asked for that are met in taught seats (giving sections
// that need a teacher to teachers who listed the course and are free,
// opening sections in free teacher periods, re-seating students), the
// requests met at all, the students with every request taught, and the
// teachers' own choice of courses.
//
// It never takes from a student a course they asked for and sat in, nor a
// taught seat of one, and it keeps every rule a schedule keeps: sections
// only in trimesters their class runs in, fixed entries where they are,
// locked sections with their teacher and period, seats within capacity, no
// student twice in one cell, students only in courses they requested.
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
#include "figures/schedule_figures.h"
#include "figures/staff_bound.h"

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
  ScheduleFigures before;
  ScheduleFigures after;
  // The most the school's staff could teach, whatever the schedule.
  StaffBound bound;
  // Clashes left: two entries of a teacher that their codes fix into one
  // period, each named.
  std::int64_t fixed_clashes = 0;
  std::vector<std::string> fixed_clash_words;
  // Sections that stayed in a clash no move could remove and were left
  // needing a teacher, with their students and period.
  std::int64_t sections_left_needing_teacher = 0;
  // The run's own teacher satisfaction, before and after.
  double teacher_satisfaction_before = 0.0;
  double teacher_satisfaction_after = 0.0;
  std::int64_t sections_moved = 0;
  std::int64_t teachers_changed = 0;
  std::int64_t sections_closed = 0;
  std::int64_t sections_opened = 0;
  std::int64_t work_done = 0;
  std::int64_t work_budget = 0;
  // The work budget ended the search before it had nothing left to try.
  bool budget_spent = false;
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
