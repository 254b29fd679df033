// The whole `tessivane-run --improve` process on real-shaped schools: every
// school folder under $TESSIVANE_SCHOOLS (skipped when unset or absent) and
// a 30,000-student school of our own maker. Each is run as a fresh process
// so its wall time and peak memory are the program's own; the plain run's
// peak is reported beside it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/runner_process.h"
#include "bench/scheduled_school.h"
#include "tools/school_maker.h"

namespace tessivane {
namespace {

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
    improved = run_runner_process(folder, {"--improve"});
    state.SetIterationTime(improved.seconds);
  }
  const ProcessCost plain = run_runner_process(folder);
  state.counters["peak_MiB"] = static_cast<double>(improved.peak_bytes) / (1024.0 * 1024.0);
  state.counters["plain_peak_MiB"] = static_cast<double>(plain.peak_bytes) / (1024.0 * 1024.0);
  state.counters["plain_s"] = plain.seconds;
  std::filesystem::remove_all(folder);
}

// Registers one benchmark per school folder, and the 30,000 school.
const bool registered = [] {
  for (const auto& folder : sample_school_folders()) {
    benchmark::RegisterBenchmark(("BM_ImproveRun/" + folder.filename().string()).c_str(),
                                 [folder](benchmark::State& state) { improve_run(state, folder); })
        ->Iterations(1)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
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
