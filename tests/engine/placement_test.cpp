/*
 * Tests the teacher-driven placement stages. master_schedule_gen takes each section in
 * state_.master_class_list, draws a trimester among those its class rows allow, then draws a
 * period. It retries the period while the teacher is busy, printing the teacher's request lines on
 * every try, and keeps the fifth period drawn even if the teacher is busy there.
 * master_schedule_leftover_gen places the preps in state_.skipped_classes with its own try
 * counter. check_teacher_avalibility reports whether a cell already holds the section's teacher.
 */
#include "engine/placement.h"

#include <gtest/gtest.h>

#include <sstream>

#include "model/render.h"
#include "tests/support/records.h"
#include "tests/support/stage_test.h"

namespace tessivane {
namespace {

using testing::class_row;
using testing::section;
using testing::teacher;

using Draws = std::vector<std::pair<std::int64_t, std::int64_t>>;

class PlacementTest : public testing::StageTest {
 protected:
  // Where each placement of the sections of the given teacher stands.
  std::vector<std::pair<int, int>> cells_of(const std::string& teacher_name) const {
    std::vector<std::pair<int, int>> cells;
    const ScheduleGrid& grid = state_.master_schedule_list;
    // Walks all fifteen cells trimester first, so the result lists cells in grid order.
    for (int t = 0; t < 3; ++t) {
      for (int p = 0; p < 5; ++p) {
        for (std::size_t index : grid.cell(t, p)) {
          if (plain_form(grid.sections[index].teacher) == teacher_name) cells.emplace_back(t, p);
        }
      }
    }
    return cells;
  }
};

TEST_F(PlacementTest, AvailabilityComparesTeachersOnly) {
  ScheduleGrid grid;
  // An empty cell holds no teacher, so the result is false; matching uses teacher text alone, so
  // "No Teacher" matches itself across codes.
  EXPECT_FALSE(check_teacher_avalibility(grid, 0, 0, section("60144", "English 9", "A")));
  grid.append(0, 0, section("60221", "Algebra", "No Teacher"));
  EXPECT_TRUE(check_teacher_avalibility(grid, 0, 0, section("60144", "English 9", "No Teacher")));
  EXPECT_FALSE(check_teacher_avalibility(grid, 0, 0, section("60221", "Algebra", "B")));
}

TEST_F(PlacementTest, ATeacherBusyInAllFivePeriodsGetsTheFifthDrawnPeriod) {
  state_.class_list = {class_row("60144", "English 9", "y", 30)};
  state_.teacher_list = {teacher("A", {"60144"})};
  state_.teacher_request_list = {{"24"}};
  for (int p = 0; p < 5; ++p)
    state_.master_schedule_list.append(0, p, section("60221", "Algebra", "A"));
  state_.master_class_list = {section("60144", "English 9", "A")};
  random_.script({0, 3, 1, 4, 0, 2});
  master_schedule_gen(state_, context_);
  // The first draw picks the single trimester; five period draws over 0..4 follow, and the fifth
  // answer, 2, is used although A teaches there.
  EXPECT_EQ(random_.draws(), (Draws{{0, 0}, {0, 4}, {0, 4}, {0, 4}, {0, 4}, {0, 4}}));
  // Period 2 now holds the Algebra section and the new English one.
  EXPECT_EQ(state_.master_schedule_list.cell(0, 2).size(), 2u);
  // The request "24" prints no line.
  EXPECT_EQ(console_.str(), "");
}

TEST_F(PlacementTest, RequestLinesPrintInEveryTryBeforeItsDraw) {
  state_.class_list = {class_row("60144", "English 9", "yyy", 30)};
  state_.teacher_list = {teacher("A", {"60144"})};
  state_.teacher_request_list = {{"23", "20", "21"}};
  state_.master_schedule_list.append(1, 0, section("60221", "Algebra", "A"));
  state_.master_schedule_list.append(1, 1, section("60222", "Geometry", "A"));
  state_.master_class_list = {section("60144", "English 9", "A")};
  // Answer 1 picks trimester 1; periods 0 and 1 hold A's other sections, so the third try's period
  // 3 succeeds.
  random_.script({1, 0, 1, 3});
  master_schedule_gen(state_, context_);
  const std::string same =
      "This teacher wants to have their classes the same period all year round: A\n";
  const std::string prep =
      "THIS TEACHER wants to have their class during another teacher's prep: A\n";
  // Three tries, each printing both lines once.
  EXPECT_EQ(console_.str(), same + prep + same + prep + same + prep);
  EXPECT_EQ(cells_of("A").back(), std::make_pair(1, 3));
}

TEST_F(PlacementTest, ASectionOnTwoClassRowsIsOneSectionInTwoCells) {
  state_.class_list = {class_row("60144", "English 9", "y", 30),
                       class_row("60144", "English 9", "  y", 30)};
  state_.teacher_list = {teacher("A", {"60144"})};
  state_.teacher_request_list = {{"20"}};
  state_.master_class_list = {section("60144", "English 9", "A")};
  random_.script({0, 2, 1, 4});  // trimester of row 1; period; trimester among {0, 2}; period
  master_schedule_gen(state_, context_);
  // The first row allows one trimester (a draw over 0..0); the second allows trimesters 1 and 3,
  // and answer 1 gives index 2.
  EXPECT_EQ(random_.draws(), (Draws{{0, 0}, {0, 4}, {0, 1}, {0, 4}}));
  const ScheduleGrid& grid = state_.master_schedule_list;
  // Only one section exists; both cells refer to index 0.
  ASSERT_EQ(grid.sections.size(), 1u);
  EXPECT_EQ(grid.cell(0, 2), (ScheduleGrid::Cell{0}));
  EXPECT_EQ(grid.cell(2, 4), (ScheduleGrid::Cell{0}));
}

TEST_F(PlacementTest, AClassThatRunsInNoTrimesterIsReportedOnceAndNotPlaced) {
  // Uppercase "YYY" counts as no trimester.
  state_.class_list = {class_row("60144", "English 9", "YYY", 30)};
  state_.teacher_list = {teacher("A", {"60144"})};
  state_.teacher_request_list = {{"20"}};
  state_.master_class_list = {section("60144", "English 9", "A"),
                              section("60144", "English 9", "A")};
  // The identical second section brings no second report and no draw.
  master_schedule_gen(state_, context_);
  EXPECT_TRUE(cells_of("A").empty());
  EXPECT_TRUE(random_.draws().empty());
  EXPECT_EQ(console_.str(),
            "\nClass 60144 English 9 runs in no trimester (no \"y\" under T1, T2 or T3), so it is "
            "not scheduled.\n");
}

TEST_F(PlacementTest, ALeftoverPrepTakesAFreeFirstPeriodWithoutADraw) {
  state_.class_list = {class_row("50016", "Prep", "y", 0)};
  state_.skipped_classes = {section("50016", "Prep", "A")};
  // Cell (0, 0) is free, so the only draw is over a single option, not a period draw over 0..4.
  master_schedule_leftover_gen(state_, context_);
  EXPECT_EQ(cells_of("A"), (std::vector<std::pair<int, int>>{{0, 0}}));
  EXPECT_EQ(random_.draws(), (Draws{{0, 0}}));
}

TEST_F(PlacementTest, TheLeftoverCounterKeepsCountingAcrossTries) {
  state_.class_list = {class_row("50016", "Prep", "y", 0)};
  ScheduleGrid& grid = state_.master_schedule_list;
  grid.append(0, 0, section("60101", "Other", "B"));
  grid.append(0, 1, section("60102", "Mine", "A"));
  grid.append(0, 1, section("60103", "Other", "B"));
  grid.append(0, 2, section("60104", "Other", "B"));
  grid.append(0, 2, section("60105", "Mine", "A"));
  state_.skipped_classes = {section("50016", "Prep", "A")};
  // Try 1 draws period 1: one other section of two, counter 1; try 2 draws
  // period 2: counter 2, not below 2, so the prep goes there.
  random_.script({0, 1, 2});
  master_schedule_leftover_gen(state_, context_);
  // Period 2 ends with its two existing sections and the prep.
  EXPECT_EQ(grid.cell(0, 2).size(), 3u);
  // All three answers are consumed: the trimester, then two period tries.
  EXPECT_EQ(random_.unused_answers(), 0u);
}

TEST_F(PlacementTest, ALeftoverInATrimesterFullOfItsTeacherTakesOneDraw) {
  state_.class_list = {class_row("50016", "Prep", " y", 0)};
  for (int p = 0; p < 5; ++p)
    state_.master_schedule_list.append(1, p, section("60101", "Mine", "A"));
  state_.skipped_classes = {section("50016", "Prep", "A")};
  random_.script({0, 3});
  master_schedule_leftover_gen(state_, context_);
  // One trimester draw and one period draw, and the prep is placed at period 3 though A teaches
  // there.
  EXPECT_EQ(random_.draws(), (Draws{{0, 0}, {0, 4}}));
  EXPECT_EQ(state_.master_schedule_list.cell(1, 3).size(), 2u);
}

}  // namespace
}  // namespace tessivane
