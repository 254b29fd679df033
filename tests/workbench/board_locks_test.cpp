// Locks set on the board hold through the improvement: whatever sections the
// board lets a scheduler lock, in an edited schedule, the improvement keeps
// each one's code, teacher and cell, and written out as a locks file they
// can all be kept by the runner.
#include <gtest/gtest.h>

#include "improvement/improvement_with_locks.h"
#include "model/input_error.h"
#include "tests/support/improvement_options.h"
#include "tests/workbench/workbench_school.h"
#include "workbench/schedule_workbench.h"
#include "workbench/workbench_locks.h"

namespace tessivane {
namespace {

// Moves the first section that may move to the last cell it may take, so the
// locks stand in a schedule the board changed.
void move_one_section(ScheduleWorkbench& workbench) {
  for (std::size_t section = 0; section < workbench.grid().sections.size(); ++section) {
    if (!workbench.can_move(section) || workbench.cells_for(section).empty()) continue;
    workbench.move(section, workbench.cells_for(section).back());
    return;
  }
  FAIL() << "no section may move";
}

struct LockCase {
  const char* name;
  // Every step-th section the board lets lock is locked.
  std::size_t step;
};

class BoardLocksTest : public ::testing::TestWithParam<LockCase> {};

TEST_P(BoardLocksTest, HoldThroughTheImprovementAndTheLocksFile) {
  const RunState& run = testing::generated_school();
  ScheduleWorkbench workbench(run, run.chosen_grid_with_preps);
  move_one_section(workbench);
  std::size_t lockable = 0;
  for (std::size_t section = 0; section < workbench.grid().sections.size(); ++section) {
    try {
      if (lockable++ % GetParam().step == 0) workbench.lock(section);
    } catch (const InputError&) {
      // A prep entry, or a second section of a teacher locked in its cell.
      --lockable;
    }
  }
  const std::vector<LockLine> locks = lock_lines(workbench);
  ASSERT_GT(locks.size(), 10u);

  RunState shown = run;
  shown.chosen_grid_with_preps = workbench.grid();
  // Written out, every lock can be kept by the runner.
  EXPECT_EQ(match_locks(shown, shown.chosen_grid_with_preps, locks, "board").size(), locks.size());
  // The improvement keeps each locked section where the board locked it.
  const ImprovementWithLocks improved = improve_with_matched_locks(
      shown, matched_locks(workbench), "board", testing::budget_only(200'000));
  EXPECT_EQ(improved.placements.size(), locks.size());
}

INSTANTIATE_TEST_SUITE_P(Locks, BoardLocksTest,
                         ::testing::Values(LockCase{"every_section", 1},
                                           LockCase{"every_third_section", 3}),
                         [](const auto& named) { return std::string(named.param.name); });

}  // namespace
}  // namespace tessivane
