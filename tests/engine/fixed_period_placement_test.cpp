/*
 * Tests two fixed placements into state_.master_schedule_list. schedule_preps takes
 * state_.prep_list, draws a trimester among those the class rows allow, and puts each prep in the
 * period its fifth digit gives, holding some back in state_.skipped_classes. schedule_off_roll
 * moves matching sections from state_.master_class_list into the last trimester of their class
 * without drawing.
 */
#include "engine/fixed_period_placement.h"

#include <gtest/gtest.h>

#include <sstream>

#include "model/render.h"
#include "tests/support/records.h"
#include "tests/support/stage_test.h"

namespace tessivane {
namespace {

using testing::class_row;
using testing::section;

using Draws = std::vector<std::pair<std::int64_t, std::int64_t>>;

class FixedPeriodPlacementTest : public testing::StageTest {
 protected:
  std::vector<std::string> cell_codes(int trimester, int period) const {
    std::vector<std::string> codes;
    const ScheduleGrid& grid = state_.master_schedule_list;
    for (std::size_t index : grid.cell(trimester, period))
      codes.push_back(plain_form(grid.sections[index].code));
    return codes;
  }
};

TEST_F(FixedPeriodPlacementTest, PrepsGoToThePeriodTheirFifthDigitNames) {
  // 50013 runs in all three trimesters; 50026 only in the second; 50029 and 60144 only in the
  // first.
  state_.class_list = {class_row("50013", "Prep", "yyy", 0), class_row("50026", "Prep", " y", 0),
                       class_row("50029", "Prep", "y", 0),
                       class_row("60144", "English 9", "y", 30)};
  state_.prep_list = {section("50013", "Prep", "A"), section("50026", "Prep", "B"),
                      section("50029", "Prep", "C"), section("60144", "English 9", "D")};
  random_.script({2, 0, 0});
  schedule_preps(state_, context_);
  // Answer 2 from the three-trimester draw selects trimester 2, and digit 3 gives period index 2.
  EXPECT_EQ(cell_codes(2, 2), (std::vector<std::string>{"50013"}));
  // Any-period preps are held back after their draw; a ninth digit places
  // nothing; an ordinary course among the first codes is not a prep.
  EXPECT_EQ(plain_form(list_value(state_.skipped_classes)), "[['50026', 'Prep', 'B']]");
  // Three draws: one over three trimesters, then two over a single trimester.
  EXPECT_EQ(random_.draws(), (Draws{{0, 2}, {0, 0}, {0, 0}}));
  EXPECT_EQ(state_.master_schedule_list.sections.size(), 1u);
}

TEST_F(FixedPeriodPlacementTest, APrepOnTwoClassRowsIsPlacedTwice) {
  state_.class_list = {class_row("50012", "Prep", "y", 0), class_row("50012", "Prep", "  y", 0)};
  state_.prep_list = {section("50012", "Prep", "A")};
  random_.script({0, 1});
  schedule_preps(state_, context_);
  // Each row is placed on its own: the rows allow trimesters 1 and 3, and digit 2 gives period
  // index 1 in both.
  EXPECT_EQ(cell_codes(0, 1), (std::vector<std::string>{"50012"}));
  EXPECT_EQ(cell_codes(2, 1), (std::vector<std::string>{"50012"}));
}

TEST_F(FixedPeriodPlacementTest, OffRollSectionsGoToTheLastTrimesterWithoutADraw) {
  state_.class_list = {class_row("60941", "All day", "y y", 30),
                       class_row("60911", "First", "yy", 30), class_row("60951", "Last", "y", 30),
                       class_row("60922", "Nowhere", "y", 30)};
  state_.master_class_list = {
      section("60144", "English 9", "E"), section("60941", "All day", "A"),
      section("60911", "First", "F"),     section("60941", "All day", "A"),
      section("60941", "All day", "B"),   section("60951", "Last", "L"),
      section("60922", "Nowhere", "N"),   section("60999", "Unlisted", "U")};
  schedule_off_roll(state_, context_);

  for (int period = 0; period < 5; ++period) {
    // 60941 runs in trimesters 1 and 3, so its last trimester is index 2, filled in all five
    // periods.
    EXPECT_EQ(cell_codes(2, period).front(), "60941") << period;
    EXPECT_EQ(cell_codes(2, period).size(), 2u) << period;  // a copy of A's and one of B's
  }
  // 60911 runs in trimesters 1 and 2, so it goes to index 1; 60951 runs only in trimester 1.
  EXPECT_EQ(cell_codes(1, 0), (std::vector<std::string>{"60911"}));
  EXPECT_EQ(cell_codes(0, 4), (std::vector<std::string>{"60951"}));
  // Ten independent copies; the twin of A's section is gone from the pool.
  EXPECT_EQ(state_.master_schedule_list.sections.size(), 12u);
  // Five periods for each of A and B make ten sections, plus First and Last, for 12; 60922 leaves
  // the pool without a cell, while 60144 and 60999 stay.
  EXPECT_EQ(plain_form(list_value(state_.master_class_list)),
            "[['60144', 'English 9', 'E'], ['60999', 'Unlisted', 'U']]");
  EXPECT_TRUE(random_.draws().empty());
}

}  // namespace
}  // namespace tessivane
