// Enrolling students into the placed sections of one grid. Requests are
// served by rank: every student's first request, in student order, then
// every student's second, and so on to the fifteenth. Each request that can
// be met puts the student into a section of the code, chosen at random among
// those with a free seat in a cell where the student is free; each one that
// cannot is counted in `list_of_failures` (the filler code excepted).
//
// The options of a draw are the placements of the code's sections in grid
// order, each counted once for every class row of the code whose capacity
// still admits one more student; the draw picks one of them uniformly.
#pragma once

#include "engine/request_index.h"
#include "engine/run_state.h"
#include "engine/scoring.h"

namespace tessivane {

// True when no slot of any section in the cell reads as the student's index.
bool check_student_avalibility(const ScheduleGrid& grid, int trimester, int period, int student);

// `requests` numbers the requests of `state.student_list`. Returns the
// credits of the grid's student slots once every request is served, as
// slot_credits() would count them.
SlotCredits add_students(ScheduleGrid& grid, RunState& state, StageContext& context,
                         const RequestIndex& requests);
void add_students(ScheduleGrid& grid, RunState& state, StageContext& context);

}  // namespace tessivane
