/*
 * Tests how conflicting course pairs are placed into the master schedule.
 * master_class_conflict_sorter walks state_.highest_conflict_list and takes a section of each code
 * from state_.master_class_list. It draws trimesters and periods from the scripted random source
 * so the two sections land in different periods, then removes the placed sections from that pool.
 * After 151 failed tries on one pairing it reports the pairing and gives it up. The fixture
 * supplies the class rows and one pair rated 0.3, and its helpers read back the placed teachers
 * and the remaining pool as text, while sort_conflicts is checked on its own.
 */
#include "engine/conflict_placement.h"

#include <gtest/gtest.h>

#include <sstream>

#include "model/render.h"
#include "tests/support/records.h"
#include "tests/support/stage_test.h"

namespace tessivane {
namespace {

using testing::class_row;
using testing::section;

class ConflictPlacementTest : public testing::StageTest {
 protected:
  void SetUp() override {
    // Both codes run in all three trimesters, so only teacher clashes can stop a placement here.
    state_.class_list = {class_row("60101", "Art", "yyy", 30),
                         class_row("60202", "Band", "yyy", 30)};
    state_.highest_conflict_list = {ConflictPair{CellValue("60101"), CellValue("60202"), 0.3}};
  }

  // A teacher who already teaches in every cell of the grid.
  void make_busy_everywhere(const std::string& teacher) {
    // 3 trimesters × 5 periods = 15 cells, with one filler section per cell.
    for (int t = 0; t < 3; ++t) {
      for (int p = 0; p < 5; ++p)
        state_.master_schedule_list.append(t, p, section("60999", "Busy", teacher));
    }
  }

  std::vector<std::string> placed_teachers() const {
    std::vector<std::string> names;
    for (const auto& s : state_.master_schedule_list.sections) {
      // Skips the 60999 filler sections so only what the sorter placed is returned.
      if (plain_form(s.code) != "60999") names.push_back(plain_form(s.teacher));
    }
    return names;
  }

  std::string pool() const { return plain_form(list_value(state_.master_class_list)); }
};

TEST_F(ConflictPlacementTest, EqualRatesAlternateTheirOrderFromAttemptToAttempt) {
  std::vector<ConflictPair> pairs = {{"1", "2", 0.3}, {"3", "4", 0.2}, {"5", "6", 0.3}};
  // Rates sort high to low; the two 0.3 pairs come out swapped on the first call and back in their
  // original order on the second.
  sort_conflicts(pairs);
  EXPECT_EQ(plain_form(list_value(pairs)), "[['5', '6', 0.3], ['1', '2', 0.3], ['3', '4', 0.2]]");
  sort_conflicts(pairs);
  EXPECT_EQ(plain_form(list_value(pairs)), "[['1', '2', 0.3], ['5', '6', 0.3], ['3', '4', 0.2]]");
}

TEST_F(ConflictPlacementTest, ACoupleGoesToDifferentPeriodsAndLeavesThePool) {
  state_.master_class_list = {section("60101", "Art", "X"), section("60303", "Other", "O"),
                              section("60202", "Band", "Y")};
  random_.script({1, 2, 3, 3});  // trimesters 1 and 2; period 3; the fourth of the others, period 4
  master_class_conflict_sorter(state_, context_);
  const ScheduleGrid& grid = state_.master_schedule_list;
  // Cells hold indexes into grid.sections: Art was appended first (0) and Band second (1).
  EXPECT_EQ(grid.cell(1, 3), (ScheduleGrid::Cell{0}));
  EXPECT_EQ(grid.cell(2, 4), (ScheduleGrid::Cell{1}));
  EXPECT_EQ(pool(), "[['60303', 'Other', 'O']]");
  EXPECT_EQ(console_.str(), "");
}

TEST_F(ConflictPlacementTest, AnIndexIsGivenUpAfter151FailedTries) {
  make_busy_everywhere("X");
  state_.master_class_list = {section("60101", "Art", "X"), section("60202", "Band", "Y")};
  master_class_conflict_sorter(state_, context_);
  // With X busy in every cell no try can succeed; these are the counts of each report line that
  // the full run of failures prints.
  EXPECT_EQ(lines_starting("Funkadelic Starship spotted at 9 o'clock!"), 24u);
  EXPECT_EQ(lines_starting("Unsuccessful Attempt Number: "), 49u);
  EXPECT_NE(console_.str().find("Unsuccessful Attempt Number: 101\n"), std::string::npos);
  EXPECT_NE(console_.str().find(
                "\nUnsuccessful Attempt Number: 149\nThese classes do not fit the conflict "
                "matrix:\nClass 1: ['60101', 'Art', 'X'] Class 2: ['60202', 'Band', 'Y']\n"),
            std::string::npos);
  // Each failed try consumes four draws, so 151 tries make 604.
  EXPECT_EQ(random_.draws().size(), 151u * 4);
  // Nothing of a pair whose every index was given up leaves the pool.
  EXPECT_EQ(pool(), "[['60101', 'Art', 'X'], ['60202', 'Band', 'Y']]");
  EXPECT_TRUE(placed_teachers().empty());
}

TEST_F(ConflictPlacementTest, AtTheFirstSuccessGivenUpCouplesLeaveThePoolUnplaced) {
  for (const bool busy_first : {true, false}) {
    // Output and grid are reset so each ordering starts from the same state.
    console_.str("");
    state_.master_schedule_list = ScheduleGrid{};
    make_busy_everywhere("X");
    const Section free_art = section("60101", "Art", "Free");
    const Section busy_art = section("60101", "Art", "X");
    state_.master_class_list = {busy_first ? busy_art : free_art, section("60202", "Band", "B1"),
                                busy_first ? free_art : busy_art, section("60202", "Band", "B2")};
    master_class_conflict_sorter(state_, context_);
    EXPECT_EQ(pool(), "[]") << busy_first;
    // In each order the free Art is coupled with the Band that follows it in the pool and is
    // placed, the busy Art's couple is given up, and both couples leave the pool.
    EXPECT_EQ(placed_teachers(), (std::vector<std::string>{"Free", busy_first ? "B2" : "B1"}))
        << busy_first;
  }
}

TEST_F(ConflictPlacementTest, SurplusSectionsStayUnlessEqualToACoupledOne) {
  state_.master_class_list = {section("60101", "Art", "X"), section("60101", "Art", "Other"),
                              section("60101", "Art", "X"), section("60202", "Band", "Y")};
  master_class_conflict_sorter(state_, context_);
  // One of the identical X sections is coupled and placed; its twin leaves the pool unplaced, and
  // only the differing Other section stays.
  EXPECT_EQ(placed_teachers(), (std::vector<std::string>{"X", "Y"}));
  EXPECT_EQ(pool(), "[['60101', 'Art', 'Other']]");
}

TEST_F(ConflictPlacementTest, PlaceholderPairsPlaceNothingAndDrawNothing) {
  // A pair whose codes match no section in the pool.
  state_.highest_conflict_list = {
      ConflictPair{CellValue("TO DETETE"), CellValue("TO DELETE"), 0.0}};
  state_.master_class_list = {section("60101", "Art", "X")};
  master_class_conflict_sorter(state_, context_);
  EXPECT_TRUE(random_.draws().empty());
  EXPECT_EQ(pool(), "[['60101', 'Art', 'X']]");
}

}  // namespace
}  // namespace tessivane
