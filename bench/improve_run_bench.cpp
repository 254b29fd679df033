// The whole `tessivane-run --improve` process on real-shaped schools: every
// school folder under $TESSIVANE_SCHOOLS (skipped when unset or absent) and
// a 30,000-student school of our own maker. Each is run as a fresh process
// so its wall time and peak memory are the program's own; the plain run's
// peak is reported beside it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/school_maker.h"

extern char** environ;

namespace tessivane {
namespace {

struct ProcessCost {
  double seconds = 0;
  long peak_bytes = 0;
};

// Runs the runner on a copy of the folder, trace to a file.
ProcessCost run_runner(const std::filesystem::path& folder, bool improve) {
  const std::string runner = TESSIVANE_RUNNER;
  const std::string dir = folder.string();
  const std::string trace = (folder / "trace.txt").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, trace.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<std::string> arguments = {runner, "--dir", dir, "--seed", "1"};
  if (improve) arguments.emplace_back("--improve");
  std::vector<char*> argv;
  for (auto& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const auto started = std::chrono::steady_clock::now();
  pid_t child = 0;
  const int spawned = posix_spawn(&child, runner.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error("cannot start " + runner);
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error(runner + " failed on " + dir);
  const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - started;
  return {spent.count(), usage.ru_maxrss * 1024L};
}

std::filesystem::path scratch_copy(const std::filesystem::path& school) {
  const auto folder = std::filesystem::temp_directory_path() /
                      ("tessivane-improve-run-" + school.filename().string() + "-" +
                       std::to_string(std::random_device{}()));
  std::filesystem::create_directories(folder);
  for (const char* name : {"Teacher_Data.csv", "Class_Data.csv", "Student_Data.csv"})
    std::filesystem::copy_file(school / name, folder / name);
  return folder;
}

void improve_run(benchmark::State& state, const std::filesystem::path& school) {
  const auto folder = scratch_copy(school);
  ProcessCost improved;
  for (auto _ : state) {
    improved = run_runner(folder, true);
    state.SetIterationTime(improved.seconds);
  }
  const ProcessCost plain = run_runner(folder, false);
  state.counters["peak_MiB"] = static_cast<double>(improved.peak_bytes) / (1024.0 * 1024.0);
  state.counters["plain_peak_MiB"] = static_cast<double>(plain.peak_bytes) / (1024.0 * 1024.0);
  state.counters["plain_s"] = plain.seconds;
  std::filesystem::remove_all(folder);
}

// Registers one benchmark per school folder, and the 30,000 school.
const bool registered = [] {
  if (const char* schools = std::getenv("TESSIVANE_SCHOOLS")) {
    std::error_code ignored;
    std::vector<std::filesystem::path> folders;
    for (const auto& entry : std::filesystem::directory_iterator(schools, ignored)) {
      if (std::filesystem::exists(entry.path() / "Student_Data.csv")) folders.push_back(entry.path());
    }
    std::sort(folders.begin(), folders.end());
    for (const auto& folder : folders) {
      benchmark::RegisterBenchmark(("BM_ImproveRun/" + folder.filename().string()).c_str(),
                                   [folder](benchmark::State& state) { improve_run(state, folder); })
          ->Iterations(1)
          ->Repetitions(3)
          ->ReportAggregatesOnly(true)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond);
    }
  }
  benchmark::RegisterBenchmark("BM_ImproveRun/made_30000", [](benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("tessivane-improve-made-" + std::to_string(std::random_device{}()));
    write_school(make_school(30000, 1), folder);
    improve_run(state, folder);
    std::filesystem::remove_all(folder);
  })
      ->Iterations(1)
      ->Repetitions(3)
      ->ReportAggregatesOnly(true)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
}  // namespace tessivane
