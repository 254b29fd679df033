// What a run is handed by the program that outlives it: the folder that
// holds the working files and receives the schedules, the console, the
// program's one random generator, the window and the progress counter.
#pragma once

#include <filesystem>
#include <ostream>

#include "engine/progress.h"
#include "engine/random_source.h"
#include "engine/run_state.h"
#include "engine/run_window.h"

namespace tessivane {

struct RunEnvironment {
  std::filesystem::path folder;
  std::ostream& console;
  RandomSource& random;
  RunWindow& window;
  ProgressCounter& progress;

  StageContext stage_context() { return StageContext{console, random}; }
  void progress_point(std::int64_t step) { progress.point(step, console, window); }
};

}  // namespace tessivane
