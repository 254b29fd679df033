#include "reports/the_code.h"

#include "engine/schedule_run.h"
#include "reports/diagnostics.h"
#include "reports/schedule_files.h"

namespace tessivane {

RunState the_code(RunEnvironment& environment) {
  RunState state = schedule_school(environment);
  StageContext context = environment.stage_context();
  double_scheduled_students(state, context);
  double_scheduled_teachers(state, context);
  environment.progress_point(20);
  output_stage(state, environment);
  return state;
}

}  // namespace tessivane
