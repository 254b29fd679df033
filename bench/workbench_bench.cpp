// The workbench on a school of 3,000 students: one edit (a section moved)
// with the figures the window's bar shows after it, and re-seating after
// one move.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>

#include "engine/run_environment.h"
#include "reports/the_code.h"
#include "tools/school_maker.h"
#include "workbench/schedule_workbench.h"

namespace tessivane {
namespace {

constexpr int kStudents = 3000;

// The run of a made school of 3,000 students, made once.
const RunState& scheduled_run() {
  static const RunState run = [] {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("tessivane-workbench-bench-" + std::to_string(std::random_device{}()));
    write_school(make_school(kStudents, 2026), folder);
    std::ofstream trace(folder / "trace.txt");
    Xoshiro256Random random(1);
    HeadlessWindow window;
    ProgressCounter progress;
    RunEnvironment environment{folder, trace, random, window, progress};
    RunState state = the_code(environment);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return state;
  }();
  return run;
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

void BM_MoveThenFigures(benchmark::State& state) {
  const RunState& run = scheduled_run();
  ScheduleWorkbench bench(run, run.chosen_grid_with_preps);
  const Move move = busy_move(bench);
  bool away = false;
  for (auto _ : state) {
    away = !away;
    bench.move(move.section, away ? move.cell : move.home);
    benchmark::DoNotOptimize(bench.figures());
  }
}
BENCHMARK(BM_MoveThenFigures)->Unit(benchmark::kMillisecond);

void BM_ReseatAfterMove(benchmark::State& state) {
  const RunState& run = scheduled_run();
  ScheduleWorkbench bench(run, run.chosen_grid_with_preps);
  const Move move = busy_move(bench);
  std::size_t dropped = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const EditOutcome moved = bench.move(move.section, move.cell);
    dropped = 0;
    for (const auto& problem : moved.new_problems) {
      if (problem.kind == ScheduleProblem::Kind::kStudentsLoseCourse)
        dropped += problem.students.size();
    }
    state.ResumeTiming();
    benchmark::DoNotOptimize(bench.reseat());
    state.PauseTiming();
    bench.undo();
    bench.undo();
    state.ResumeTiming();
  }
  // Students the move took out of the section, whom the re-seating seats.
  state.counters["dropped"] = static_cast<double>(dropped);
}
BENCHMARK(BM_ReseatAfterMove)->Unit(benchmark::kMillisecond);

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
