#include "figures/teacher_entries.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/codes.h"
#include "tests/support/records.h"

namespace tessivane {
namespace {

using testing::section;

std::vector<std::size_t> listed(std::span<const std::size_t> entries) {
  return {entries.begin(), entries.end()};
}

// Teacher A has a section and a prep in T1 P1 and a section in T1 P2 and T1
// P3; teacher 7 is written as a number and as a text; "No Teacher" and the
// tutor sections stand beside them and have no row.
class TeacherEntriesTest : public ::testing::Test {
 protected:
  TeacherEntriesTest() {
    grid_.append(0, 0, section("60144", "English 9", "A"));            // 0
    grid_.append(0, 0, section("50011", "Prep", "A"));                 // 1
    spanning_ = grid_.append(0, 2, section("60221", "Algebra", "A"));  // 2
    grid_.append_existing(0, 1, spanning_);
    grid_.append(0, 0, section("60150", "Art", std::string(kNoTeacher)));  // 3
    grid_.append(0, 0, section("60150", "Art", std::string(kNoTeacher)));  // 4
    grid_.append(2, 4,
                 section("61023", "Academic Tutor", std::string(kAcademicTutorTeacher)));  // 5
    grid_.append(
        1, 3, Section{CellValue("60160"), CellValue("Chemistry"), CellValue::integer(7), {}});  // 6
    grid_.append(1, 3, section("60161", "Physics", "7"));                                       // 7
  }
  ScheduleGrid grid_;
  std::size_t spanning_ = 0;
};

TEST_F(TeacherEntriesTest, EachTeacherHasARowOfCellsInGridOrder) {
  const TeacherEntries entries(grid_);
  ASSERT_EQ(entries.rows(), 2);
  const int a = entries.row_of_teacher("A");
  const int seven = entries.row_of_teacher("7");
  EXPECT_EQ(entries.teacher(a), "A");
  EXPECT_EQ(entries.row_of_section(6), seven);
  EXPECT_EQ(listed(entries.at(a, 0)), (std::vector<std::size_t>{0, 1}));
  EXPECT_EQ(listed(entries.at(seven, 8)), (std::vector<std::size_t>{6, 7}));
  EXPECT_EQ(entries.count_beside(spanning_, 1), 1);
  EXPECT_EQ(entries.count_beside(spanning_, 2), 1);
  // The section in two cells is two entries, after the two in T1 P1.
  EXPECT_EQ(listed(entries.of_teacher(a)), (std::vector<std::size_t>{0, 1, 2, 2}));
}

TEST_F(TeacherEntriesTest, TeachersWhoNeverClashHaveNoRow) {
  const TeacherEntries entries(grid_);
  for (const std::string& teacher : {std::string(kNoTeacher), std::string(kAcademicTutorTeacher),
                                     std::string("Nobody on the grid")}) {
    EXPECT_EQ(entries.row_of_teacher(teacher), TeacherEntries::kNoRow) << teacher;
  }
  EXPECT_EQ(entries.row_of_section(3), TeacherEntries::kNoRow);
  EXPECT_EQ(entries.count_beside(3, 0), 0);
  EXPECT_TRUE(entries.of_teacher(TeacherEntries::kNoRow).empty());
  // A and a prep in T1 P1, and the two sections of 7 in T2 P4.
  EXPECT_EQ(entries.clashes(), 2);
}

// The teacher keeps the entry with the most students; of equals, the
// earliest in the table, wherever it stands in the cell.
TEST(EntryKeepingTeacherTest, MostStudentsThenEarliestInTheTable) {
  const std::vector<std::size_t> seated = {5, 3, 5, 2, 5};
  const auto students = [&](std::size_t section) { return seated[section]; };
  const struct {
    std::vector<std::size_t> cell;
    std::size_t kept;
  } cases[] = {{{1, 3}, 1}, {{3, 1}, 1}, {{1, 4, 2}, 2}, {{4, 2, 0}, 0}, {{3}, 3}};
  for (const auto& c : cases) {
    EXPECT_EQ(entry_keeping_teacher(c.cell, students), c.kept) << ::testing::PrintToString(c.cell);
  }
}

TEST(TeacherLimitTest, FifteenEntriesAreTheMost) {
  const struct {
    std::int64_t entries;
    bool room, over;
  } cases[] = {{0, true, false}, {14, true, false}, {15, false, false}, {16, false, true}};
  for (const auto& c : cases) {
    EXPECT_EQ(has_room_for_entry(c.entries), c.room) << c.entries;
    EXPECT_EQ(over_entry_limit(c.entries), c.over) << c.entries;
  }
}

}  // namespace
}  // namespace tessivane
