// The scheduling run: from the three working files to the two schedules.
#pragma once

#include <filesystem>
#include <ostream>

#include "engine/progress.h"
#include "engine/random_source.h"
#include "engine/run_window.h"

namespace tessivane {

// What a run is handed: the folder that holds the working files and receives
// the schedules, the console, the program's one random generator, the window
// and the program's progress counter.
struct RunEnvironment {
  std::filesystem::path folder;
  std::ostream& console;
  RandomSource& random;
  RunWindow& window;
  ProgressCounter& progress;
};

// Reseeds the generator with a uniform integer in [1, 10009] drawn from it.
void create_seed(RandomSource& random);

// One whole run. Raises an InputError when the working files cannot be used.
void the_code(RunEnvironment& environment);

}  // namespace tessivane
