// Matching locks to the sections of a schedule, placing the locked sections
// and checking that the locks stand, on the board school.
#include <gtest/gtest.h>

#include "improvement/section_locks.h"
#include "model/input_error.h"
#include "tests/support/report_schools.h"

namespace tessivane {
namespace {

// Sections of the board school: 1 and 2 Algebra (Math, T1 P2; Algebra runs
// in T1 only), 3 English 9 (Eng, T2 P1), 6 the tutor section (T3 P5).
std::vector<MatchedLock> match(const RunState& state, const std::string& rows) {
  return match_locks(state, state.master_schedule_list,
                     parse_locks("Code,Teacher,Trimester,Period\n" + rows, "locks.csv"),
                     "locks.csv");
}

TEST(SectionLocksTest, ALockTakesItsOwnSectionPreferringTheOneInItsCell) {
  const RunState state = testing::board_school();
  const auto locks = match(state, "60221,Math,1,4\n60221,Math,1,2\n60144,Eng,1,1\n");
  ASSERT_EQ(locks.size(), 3u);
  EXPECT_EQ(locks[0].section, 1u);  // neither stands in T1 P4: the first
  EXPECT_EQ(locks[1].section, 2u);
  EXPECT_EQ(locks[2].section, 3u);
}

TEST(SectionLocksTest, RefusesALockThatNamesNoSectionOrCannotBeKept) {
  const RunState state = testing::board_school();
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"60999,Math,1,1\n",
       "line 2: the lock of 60999 taught by Math in T1 P1 names no section: no "
       "section of 60999 stands"},
      {"60221,Eng,1,1\n",
       "line 2: the lock of 60221 taught by Eng in T1 P1 names no section: Eng "
       "teaches no section of 60221"},
      {"60221,Math,2,1\n",
       "line 2: the lock of 60221 taught by Math in T2 P1 cannot be kept: the "
       "class does not run in T2"},
      {"60221,Math,1,2\n60221,Math,1,3\n60221,Math,1,4\n",
       "line 4: the lock of 60221 taught by Math in T1 P4 names no section left"},
      {"60221,Math,1,3\n60221,Math,1,3\n",
       "line 3: the lock of 60221 taught by Math in T1 P3 cannot be kept: Math is locked in T1 P3 "
       "by line 2 already"},
      {"60221,Math,1,1\n",
       "line 2: the lock of 60221 taught by Math in T1 P1 cannot be kept: Math has the prep "
       "50001 there, which its code fixes in that period"},
      {"61023,A teacher that you will tutor for,3,1\n",
       "line 2: the lock of 61023 taught by A teacher that you will tutor for in T3 P1 cannot be "
       "kept: this section of 61023 stays in T3 P5"},
  };
  for (const auto& [rows, expected] : cases) {
    try {
      match(state, rows);
      ADD_FAILURE() << "accepted: " << rows;
    } catch (const InputError& error) {
      EXPECT_NE(std::string(error.what()).find("locks.csv, " + expected), std::string::npos)
          << error.what();
    }
  }
}

TEST(SectionLocksTest, PlacedSectionsStandAndAMoveAwayBreaksTheLock) {
  RunState state = testing::board_school();
  ScheduleGrid& grid = state.master_schedule_list;
  grid.append(0, 3, testing::section("60221", "Algebra", "Eng", {0}));  // Ann busy in T1 P4
  // Section 2 (students 0 and 1 in section 1, none in 2): give it both.
  grid.sections[2].students = {0, 1};
  grid.sections[1].students = {};
  const auto locks = match(state, "60221,Math,1,2\n60221,Math,1,4\n");
  EXPECT_EQ(place_locked_sections(grid, locks), 1);  // Ann leaves the moved section
  EXPECT_EQ(grid.cell(0, 1), (ScheduleGrid::Cell{1}));
  EXPECT_EQ(grid.cell(0, 3).back(), 2u);
  EXPECT_EQ(grid.sections[2].students, (std::vector<int>{1}));

  LockCheck check = check_locks(grid, locks);
  EXPECT_TRUE(check.broken.empty());
  EXPECT_EQ(check.placements, (std::vector<LockedPlacement>{{1, 1}, {2, 3}}));
  grid.sections[2].teacher = CellValue("Eng");
  check = check_locks(grid, locks);
  ASSERT_EQ(check.broken.size(), 1u);
  EXPECT_EQ(check.broken[0].line, 3);
}

}  // namespace
}  // namespace tessivane
