/*
 * Tests best_candidate, which returns the index of the highest average, with ties going to the
 * last. It also tests create_seed, which draws one value from the generator over 1 to 10009 and
 * seeds the generator with it.
 */
#include "engine/schedule_run.h"

#include <gtest/gtest.h>

#include "tests/support/scripted_random.h"

namespace tessivane {
namespace {

std::vector<ScheduleCandidate> candidates_averaging(const std::vector<double>& averages) {
  std::vector<ScheduleCandidate> candidates;
  // Only the average field matters to best_candidate here.
  for (double average : averages) candidates.push_back(ScheduleCandidate{{}, average, 0, 0, {}});
  return candidates;
}

TEST(ScheduleRunTest, TheLastOfEqualTopAveragesWins) {
  EXPECT_EQ(best_candidate(candidates_averaging({90, 90, 90, 90, 90})), 4u);
  EXPECT_EQ(best_candidate(candidates_averaging({80, 95, 90, 95, 60})), 3u);
  EXPECT_EQ(best_candidate(candidates_averaging({0, 0})), 1u);
}

TEST(ScheduleRunTest, TheSeedIsDrawnFromTheGeneratorItself) {
  testing::ScriptedRandom random({4242});
  EXPECT_EQ(create_seed(random), 4242u);
  EXPECT_EQ(random.draws(), (std::vector<std::pair<std::int64_t, std::int64_t>>{{1, 10009}}));
  EXPECT_EQ(random.seeds(), (std::vector<std::uint64_t>{4242}));
}

}  // namespace
}  // namespace tessivane
