/*
 * Runs a whole scheduling pass under the folder lock. The one-argument form takes the lock and
 * calls the other, which clears leftovers, schedules, checks for double bookings and runs the
 * output stage.
 */
#include "reports/the_code.h"

#include "engine/schedule_run.h"
#include "model/file_set.h"
#include "model/folder_lock.h"
#include "reports/diagnostics.h"
#include "reports/improved_schedule_files.h"
#include "reports/schedule_files.h"

namespace tessivane {

RunState the_code(RunEnvironment& environment) {
  const FolderLock lock(environment.folder);
  return the_code(environment, lock);
}

RunState the_code(RunEnvironment& environment, const FolderLock&, ScheduleFileWrite write) {
  // Partial copies left by an interrupted write of any of the four schedule files are removed
  // before the run starts.
  for (const auto& file : {kStudentScheduleFile, kMasterScheduleFile, kPlainStudentScheduleFile,
                           kPlainMasterScheduleFile}) {
    remove_leftover_partial_files(environment.folder / file);
  }
  RunState state = schedule_school(environment);
  StageContext context = environment.stage_context();
  double_scheduled_students(state, context);
  double_scheduled_teachers(state, context);
  environment.progress_point(20);
  output_stage(state, environment, write);
  return state;
}

}  // namespace tessivane
