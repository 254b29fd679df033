// The headless runner started as a fresh process on a school folder, so
// that its wall time and peak memory are the program's own and nothing the
// benchmark itself holds is counted. The trace goes to trace.txt there.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tessivane {

struct ProcessCost {
  double seconds = 0;
  long peak_bytes = 0;
};

// Runs `tessivane-run --dir FOLDER --seed 1` with `extra` options after it;
// raises std::runtime_error when the runner cannot start or fails.
ProcessCost run_runner_process(const std::filesystem::path& folder,
                               const std::vector<std::string>& extra = {});

}  // namespace tessivane
