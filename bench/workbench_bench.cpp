// The workbench on a school of 3,000 students of our own maker, and on each
// school under $TESSIVANE_SCHOOLS: one edit (a section moved) with the
// figures the window's bar shows after it, and re-seating after one move.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "bench/scheduled_school.h"
#include "workbench/schedule_workbench.h"

namespace tessivane {
namespace {

constexpr int kStudents = 3000;

// The run of a made school of 3,000 students, made once.
const RunState& scheduled_run() {
  static const ScheduledSchool school(kStudents, "workbench");
  return *school.state;
}

// The fullest section among the first hundred that may move, and a cell it
// may go to, so the move drops students and the re-seating has work.
struct Move {
  SectionIndex section = 0;
  int cell = 0;
  int home = 0;
};

Move busy_move(const ScheduleWorkbench& bench) {
  Move move;
  std::size_t fullest = 0;
  int seen = 0;
  for (SectionIndex section = 0; section < bench.grid().sections.size() && seen < 100; ++section) {
    if (!bench.can_move(section)) continue;
    ++seen;
    const std::size_t students = bench.grid().sections[section].students.size();
    if (students <= fullest) continue;
    fullest = students;
    move.section = section;
  }
  const std::vector<int> cells = bench.cells_for(move.section);
  move.cell = cells[cells.size() / 2];
  bench.grid().for_each_placement([&](int trimester, int period, std::size_t index) {
    if (index == move.section) move.home = ScheduleGrid::cell_number(trimester, period);
  });
  return move;
}

// Students the problems list as losing a course.
std::size_t losing(const std::vector<ScheduleProblem>& problems) {
  std::size_t students = 0;
  for (const auto& problem : problems) {
    if (problem.kind == ScheduleProblem::Kind::kStudentsLoseCourse)
      students += problem.students.size();
  }
  return students;
}

void move_then_figures(benchmark::State& state, const RunState& run) {
  ScheduleWorkbench bench(run, run.chosen_grid_with_preps);
  const Move move = busy_move(bench);
  bool away = false;
  for (auto _ : state) {
    away = !away;
    bench.move(move.section, away ? move.cell : move.home);
    benchmark::DoNotOptimize(bench.figures());
  }
}

void BM_MoveThenFigures(benchmark::State& state) { move_then_figures(state, scheduled_run()); }
BENCHMARK(BM_MoveThenFigures)->Unit(benchmark::kMillisecond);

void reseat_after_move(benchmark::State& state, const RunState& run) {
  ScheduleWorkbench bench(run, run.chosen_grid_with_preps);
  const Move move = busy_move(bench);
  std::size_t dropped = 0;
  std::size_t still_losing = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const EditOutcome moved = bench.move(move.section, move.cell);
    dropped = losing(moved.new_problems);
    state.ResumeTiming();
    benchmark::DoNotOptimize(bench.reseat());
    state.PauseTiming();
    still_losing = losing(bench.problems());
    bench.undo();
    bench.undo();
    state.ResumeTiming();
  }
  // Students the move took out of the section, and those of them the
  // re-seating could not seat again in the course.
  state.counters["dropped"] = static_cast<double>(dropped);
  state.counters["still_losing"] = static_cast<double>(still_losing);
}

void BM_ReseatAfterMove(benchmark::State& state) { reseat_after_move(state, scheduled_run()); }
BENCHMARK(BM_ReseatAfterMove)->Unit(benchmark::kMillisecond);

// The same at 30,000 students.
const RunState& large_run() {
  static const ScheduledSchool school(30000, "workbench-30000");
  return *school.state;
}
void BM_MoveThenFigures30000(benchmark::State& state) { move_then_figures(state, large_run()); }
BENCHMARK(BM_MoveThenFigures30000)->Unit(benchmark::kMillisecond);
void BM_ReseatAfterMove30000(benchmark::State& state) { reseat_after_move(state, large_run()); }
BENCHMARK(BM_ReseatAfterMove30000)->Unit(benchmark::kMillisecond);

// The same on each school folder under $TESSIVANE_SCHOOLS (none when unset):
// schools of another maker, some messy, some short of teachers.
const bool kSchoolsRegistered = [] {
  for (const auto& folder : sample_school_folders()) {
    const std::string name = folder.filename().string();
    const auto run_of = [folder, name]() -> const RunState& {
      static std::map<std::string, std::unique_ptr<ScheduledSchool>> runs;
      auto& slot = runs[name];
      if (!slot)
        slot = std::make_unique<ScheduledSchool>(ScheduledSchool::files_of(folder), "workbench");
      return *slot->state;
    };
    benchmark::RegisterBenchmark(
        ("BM_MoveThenFigures/" + name).c_str(),
        [run_of](benchmark::State& state) { move_then_figures(state, run_of()); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(
        ("BM_ReseatAfterMove/" + name).c_str(),
        [run_of](benchmark::State& state) { reseat_after_move(state, run_of()); })
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

void BM_OpenWorkbench(benchmark::State& state) {
  const RunState& run = scheduled_run();
  for (auto _ : state) {
    ScheduleWorkbench bench(run, run.chosen_grid_with_preps);
    benchmark::DoNotOptimize(bench.problems());
  }
}
BENCHMARK(BM_OpenWorkbench)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessivane
