// The scheduling run, from the three working files to the two schedules: the
// engine chooses the schedule, then the diagnostics and the output stage
// report it.
#pragma once

#include "engine/run_environment.h"

namespace tessivane {

// Returns the run's records as the run leaves them (the chosen grid without
// its prep entries). Raises an InputError when the working files cannot be
// scheduled or the schedules cannot be written; lines printed and files
// written before that stay.
RunState the_code(RunEnvironment& environment);

}  // namespace tessivane
