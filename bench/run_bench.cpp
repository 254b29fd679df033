// Whole runs, 5 attempts of 5 enrollment passes, on sample schools of
// several sizes, with the trace written to a file as the runner writes it to
// a redirected console and both schedule files written. Each size is run 5
// times and reported by its median wall-clock time.
//
// The peak memory of a run is measured apart, on the headless runner started
// as a fresh process, so that nothing the benchmark itself holds is counted.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/runner_process.h"
#include "engine/run_environment.h"
#include "reports/the_code.h"
#include "tools/school_maker.h"

namespace tessivane {
namespace {

constexpr int kPeakMemoryStudents = 30000;

std::filesystem::path sample_school(int students) {
  const auto folder =
      std::filesystem::temp_directory_path() / ("tessivane-bench-" + std::to_string(students) +
                                                "-" + std::to_string(std::random_device{}()));
  write_school(make_school(students, 2026), folder);
  return folder;
}

void BM_WholeRun(benchmark::State& state) {
  const auto students = static_cast<int>(state.range(0));
  const auto folder = sample_school(students);
  std::uint64_t seed = 1;
  for (auto _ : state) {
    std::ofstream trace(folder / "trace.txt");
    Xoshiro256Random random(seed++);
    HeadlessWindow window;
    ProgressCounter progress;
    RunEnvironment environment{folder, trace, random, window, progress};
    the_code(environment);
  }
  state.counters["students"] = students;
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WholeRun)
    ->Arg(300)
    ->Arg(3000)
    ->Arg(10000)
    ->Arg(30000)
    ->Iterations(1)
    ->Repetitions(5)
    ->ComputeStatistics("max",
                        [](const std::vector<double>& v) {
                          return *std::max_element(v.begin(), v.end());
                        })
    ->DisplayAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_PeakMemory(benchmark::State& state) {
  const auto students = static_cast<int>(state.range(0));
  const auto folder = sample_school(students);
  long peak = 0;
  for (auto _ : state) peak = run_runner_process(folder).peak_bytes;
  state.counters["peak_MiB"] = static_cast<double>(peak) / (1024.0 * 1024.0);
  state.counters["KB_per_student"] = static_cast<double>(peak) / 1000.0 / students;
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PeakMemory)
    ->Arg(kPeakMemoryStudents)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace tessivane
