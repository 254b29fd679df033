// The workbench on a school of 3,000 students: one edit (a section moved)
// with the figures the window's bar shows after it, and re-seating after
// one move.
#include <benchmark/benchmark.h>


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
