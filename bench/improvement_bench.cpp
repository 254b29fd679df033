// The improvement stage on sample schools of several sizes and on one whose
// students asked for few courses: the stage's time, and as counters the
// figures a scheduler reads in its summary, before and after.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <sstream>

#include "bench/scheduled_school.h"
#include "improvement/improvement.h"

namespace tessivane {
namespace {

// Splits one CSV line into its fields (quoted fields may hold commas).
std::vector<std::string> csv_fields(const std::string& line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (char c : line) {
    if (c == '"') quoted = !quoted;
    if (c == ',' && !quoted) {
      fields.emplace_back();
      continue;
    }
    fields.back() += c;
  }
  return fields;
}

// Keeps each student's core courses and first two electives and empties the
// rest of the choice columns, so the request repair fills every list.
std::string shorten_request_lists(const std::string& student_data) {
  constexpr std::size_t kFirstDropped = 11;
  constexpr std::size_t kLastChoice = 43;
  std::istringstream lines(student_data);
  std::string out;
  bool header = true;
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    auto fields = csv_fields(line);
    if (!header) {
      for (std::size_t f = kFirstDropped; f <= kLastChoice && f < fields.size(); ++f)
        fields[f].clear();
    }
    header = false;
    for (std::size_t f = 0; f < fields.size(); ++f) out += (f ? "," : "") + fields[f];
    out += "\n";
  }
  return out;
}

// The run's records for a school, made once per school.
const RunState& scheduled_school(int students, bool short_lists) {
  static std::map<std::pair<int, bool>, std::unique_ptr<ScheduledSchool>> schools;
  auto& slot = schools[{students, short_lists}];
  if (slot) return *slot->state;
  SchoolFiles files = make_school(students, 2026);
  if (short_lists) files.student_data = shorten_request_lists(files.student_data);
  slot = std::make_unique<ScheduledSchool>(
      files, "improve-" + std::to_string(students) + (short_lists ? "-short" : ""));
  return *slot->state;
}

void BM_Improvement(benchmark::State& state) {
  const RunState& run = scheduled_school(static_cast<int>(state.range(0)), state.range(1) != 0);
  ImprovementResult result;
  for (auto _ : state) result = improve_schedule(run);
  state.counters["taught_before_%"] = result.before.met_taught_percent();
  state.counters["taught_after_%"] = result.after.met_taught_percent();
  state.counters["bound_%"] = result.bound.percent();
  state.counters["complete_before"] = static_cast<double>(result.before.students_complete);
  state.counters["complete_after"] = static_cast<double>(result.after.students_complete);
  state.counters["clashes_before"] = static_cast<double>(result.before.teacher_clashes);
  state.counters["clashes_after"] = static_cast<double>(result.after.teacher_clashes);
  state.counters["needing_teacher"] = static_cast<double>(result.after.no_teacher_sections);
  state.counters["teacher_sat_before_%"] = result.teacher_satisfaction_before;
  state.counters["teacher_sat_after_%"] = result.teacher_satisfaction_after;
  state.counters["timetables"] = static_cast<double>(result.work_done);
  state.counters["cut_short"] = result.cut_short ? 1 : 0;
  state.counters["budget_spent"] = result.budget_spent ? 1 : 0;
}
BENCHMARK(BM_Improvement)
    ->ArgNames({"students", "short_lists"})
    ->Args({300, 0})
    ->Args({1000, 0})
    ->Args({3000, 0})
    ->Args({1000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace
}  // namespace tessivane
