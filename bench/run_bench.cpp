// Whole runs, 5 attempts of 5 enrollment passes, on sample schools of
// several sizes, with the trace written to a file as the runner writes it to
// a redirected console and both schedule files written. Each size is run 5
// times and reported by its median wall-clock time.
//
// The peak memory of a run is measured apart, on the headless runner started
// as a fresh process, so that nothing the benchmark itself holds is counted.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/run_environment.h"
#include "reports/the_code.h"
#include "tools/school_maker.h"

extern char** environ;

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

// Runs the headless runner on the folder with its trace in a file and
// returns the child's peak resident memory in bytes.
long peak_memory_of_run(const std::filesystem::path& folder) {
  const std::string runner = TESSIVANE_RUNNER;
  const std::string dir = folder.string();
  const std::string trace = (folder / "trace.txt").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, trace.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<std::string> arguments = {runner, "--dir", dir, "--seed", "1"};
  std::vector<char*> argv;
  for (auto& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, runner.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error("cannot start " + runner);
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error(runner + " failed");
  return usage.ru_maxrss * 1024L;  // ru_maxrss is in kilobytes
}

void BM_PeakMemory(benchmark::State& state) {
  const auto students = static_cast<int>(state.range(0));
  const auto folder = sample_school(students);
  long peak = 0;
  for (auto _ : state) peak = peak_memory_of_run(folder);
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
