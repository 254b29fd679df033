// The whole run of the working files in a folder with a fixed seed, its
// trace thrown away: the scheduled school most tests start from.
#pragma once

#include <cstdint>
#include <filesystem>
#include <sstream>

#include "engine/progress.h"
#include "engine/random_source.h"
#include "engine/run_environment.h"
#include "engine/run_window.h"
#include "reports/the_code.h"

namespace tessivane::testing {

inline RunState quiet_run(const std::filesystem::path& folder, std::uint64_t seed) {
  std::ostringstream trace;
  Xoshiro256Random random(seed);
  HeadlessWindow window;
  ProgressCounter progress;
  RunEnvironment environment{folder, trace, random, window, progress};
  return the_code(environment);
}

}  // namespace tessivane::testing
