// A whole run, 5 attempts of 5 enrollment passes, on sample schools of
// several sizes, with the trace written to a file as the runner writes it to
// a redirected console.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/run_environment.h"
#include "reports/the_code.h"
#include "tools/school_maker.h"

namespace tessivane {
namespace {

std::filesystem::path sample_school(int students) {
  const auto folder =
      std::filesystem::temp_directory_path() / ("tessivane-bench-" + std::to_string(students) +
                                                "-" + std::to_string(std::random_device{}()));
  write_school(make_school(students, 2026), folder);
  return folder;
}

void BM_WholeRun(benchmark::State& state) {
  const auto folder = sample_school(static_cast<int>(state.range(0)));
  std::uint64_t seed = 1;
  for (auto _ : state) {
    std::ofstream trace(folder / "trace.txt");
    Xoshiro256Random random(seed++);
    HeadlessWindow window;
    ProgressCounter progress;
    RunEnvironment environment{folder, trace, random, window, progress};
    the_code(environment);
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WholeRun)
    ->Arg(300)
    ->Arg(1000)
    ->Arg(3000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace tessivane
