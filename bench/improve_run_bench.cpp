// The whole `tessivane-run --improve` process on real-shaped schools: every
// school folder under $TESSIVANE_SCHOOLS (skipped when unset or absent) and
// schools of our own maker with 30,000 and 100,000 students. Each is run as
// a fresh process so its wall time and peak memory are the program's own;
// the plain run's time and peak are reported beside it, and from the
// summary the requests met in taught seats, the bound the staff allow, and
// whether the search ended on its work budget.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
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

// "Requests met in taught seats: 30.9% -> 66.2% (…)": the two shares.
std::pair<double, double> shares_of(const std::string& trace, const std::string& label) {
  const auto at = trace.find("\n" + label + ": ");
  if (at == std::string::npos) return {-1, -1};
  std::istringstream line(trace.substr(at + label.size() + 3));
  double before = -1;
  double after = -1;
  char percent = 0;
  std::string arrow;
  line >> before >> percent >> arrow >> after;
  return {before, after};
}

// The summary's figures as counters of the benchmark.
void count_summary(benchmark::State& state, const std::filesystem::path& folder) {
  std::ifstream file(folder / "trace.txt");
  const std::string trace((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const auto taught = shares_of(trace, "Requests met in taught seats");
  state.counters["taught_before_%"] = taught.first;
  state.counters["taught_after_%"] = taught.second;
  const std::string bound_line = "\nThe staff who listed these courses could teach at most ";
  const auto bound_at = trace.find(bound_line);
  const double bound =
      bound_at == std::string::npos ? -1 : std::stod(trace.substr(bound_at + bound_line.size()));
  state.counters["bound_%"] = bound;
  state.counters["gap_points"] = bound - taught.second;
  state.counters["budget_spent"] =
      trace.find("\nThe search ended on its work budget") != std::string::npos ? 1 : 0;
}

void improve_run(benchmark::State& state, const std::filesystem::path& school) {
  const auto folder = scratch_copy(school);
  ProcessCost improved;
  for (auto _ : state) {
    improved = run_runner_process(folder, {"--improve"});
    state.SetIterationTime(improved.seconds);
  }
  count_summary(state, folder);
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
  for (const int students : {30000, 100000}) {
    benchmark::RegisterBenchmark(
        ("BM_ImproveRun/made_" + std::to_string(students)).c_str(),
        [students](benchmark::State& state) {
          const auto folder = std::filesystem::temp_directory_path() /
                              ("tessivane-improve-made-" + std::to_string(std::random_device{}()));
          write_school(make_school(students, 1), folder);
          improve_run(state, folder);
          std::filesystem::remove_all(folder);
        })
        ->Iterations(1)
        ->Repetitions(students > 30000 ? 1 : 3)
        ->ReportAggregatesOnly(true)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
}  // namespace tessivane
