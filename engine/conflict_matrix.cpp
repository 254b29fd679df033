#include "engine/conflict_matrix.h"

namespace tessivane {

std::vector<ConflictPair> run_conflict_matrix_functions(RunState&, RunEnvironment& environment) {
  // Pairs are not measured yet; the run keeps its progress points.
  environment.progress_point(20);
  environment.progress.point(20, environment.console, environment.window, false);
  environment.progress.point(20, environment.console, environment.window, false);
  environment.progress_point(20);
  return {};
}

}  // namespace tessivane
