// How good the chosen schedule is: students and teachers booked twice in one
// period, and the requested classes some students did not get.
#pragma once

#include "engine/run_environment.h"

namespace tessivane {

// Prints how many students stand twice in one cell, and who they are.
void double_scheduled_students(const RunState& state, StageContext& context);
// Prints how many teachers teach two sections in one cell.
void double_scheduled_teachers(const RunState& state, StageContext& context);
// Orders the failures from the most to the fewest students, hands one line
// per failure and class row to a new failure box in the window, and prints
// the failure list.
void print_failures(RunState& state, RunEnvironment& environment);

}  // namespace tessivane
