// Keeping versions of a school of 3,000 students: saving one into the
// folder's database, opening one (reading it and writing both schedule
// files), and computing a schedule's figures, which the window's figures
// bar does after every edit.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/scheduled_school.h"
#include "figures/schedule_figures.h"
#include "model/folder_lock.h"
#include "versions/version_files.h"
#include "versions/version_store.h"

namespace tessivane {
namespace {

constexpr int kStudents = 3000;

const ScheduledSchool& scheduled_school() {
  static const ScheduledSchool school(kStudents, "versions");
  return school;
}

Version school_version() {
  const ScheduledSchool& school = scheduled_school();
  return make_version(*school.state, school.state->chosen_grid_with_preps, {}, "bench");
}

void BM_SaveVersion(benchmark::State& state) {
  const ScheduledSchool& school = scheduled_school();
  const Version version = school_version();
  for (auto _ : state) {
    const FolderLock lock(school.folder);
    VersionStore store(school.folder, VersionStore::Mode::kWrite);
    store.save(version, true);
  }
  state.counters["enrollments"] = static_cast<double>(version.figures.seats_taken);
}
BENCHMARK(BM_SaveVersion)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_OpenVersion(benchmark::State& state) {
  const ScheduledSchool& school = scheduled_school();
  {
    VersionStore store(school.folder, VersionStore::Mode::kWrite);
    store.save(school_version(), true);
  }
  for (auto _ : state) {
    const FolderLock lock(school.folder);
    const Version version = VersionStore(school.folder, VersionStore::Mode::kRead).load("bench");
    write_version_schedules(version, school.folder);
  }
}
BENCHMARK(BM_OpenVersion)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_ScheduleFigures(benchmark::State& state) {
  const RunState& run = *scheduled_school().state;
  for (auto _ : state) {
    benchmark::DoNotOptimize(schedule_figures(run, run.chosen_grid_with_preps));
  }
}
BENCHMARK(BM_ScheduleFigures)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessivane
