// The scheduling run, from the three working files to the two schedules: the
// engine chooses the schedule, then the diagnostics and the output stage
// report it.
#pragma once

#include "engine/run_environment.h"
#include "model/folder_lock.h"
#include "reports/schedule_files.h"

namespace tessivane {

// Returns the run's records as the run leaves them (the chosen grid without
// its prep entries). Holds the folder's lock for the whole run, so a second
// run in the same folder is refused as busy. Raises an InputError when the
// folder is busy or missing, when the working files cannot be scheduled or
// when the schedules cannot be written; lines printed before that stay, and
// the previous schedules stay unless both new ones were written.
RunState the_code(RunEnvironment& environment);

// The same run for a caller that holds the lock of the environment's folder
// already, for the improvement and the export that follow the run. With
// kLater the two schedules are not written: the caller writes them with
// the plain pair or beside the export, so that neither a kill between the
// steps nor a failed export leaves this run's schedules beside an earlier
// run's files.
RunState the_code(RunEnvironment& environment, const FolderLock& held_lock,
                  ScheduleFileWrite write = ScheduleFileWrite::kNow);

}  // namespace tessivane
