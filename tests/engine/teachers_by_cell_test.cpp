#include "engine/teachers_by_cell.h"

#include <gtest/gtest.h>

#include "engine/placement.h"
#include "model/render.h"
#include "tests/support/records.h"

namespace tessivane {
namespace {

using testing::section;

// The index answers as a walk over the cell does, as the grid grows, for a
// teacher written as a number and as a text, for a section standing twice in
// a cell, and after a reset.
TEST(TeachersByCellTest, AnswersAsTheWalkOverTheCellDoes) {
  ScheduleGrid grid;
  TeachersByCell index;
  const std::vector<CellValue> teachers = {CellValue("A"), CellValue("7"), CellValue::integer(7),
                                           CellValue("B")};
  const auto agree = [&](int trimester, int period) {
    for (const auto& teacher : teachers) {
      const Section probe{CellValue("60144"), CellValue("English 9"), teacher, {}};
      EXPECT_EQ(index.teaches_in(grid, trimester, period, teacher),
                check_teacher_avalibility(grid, trimester, period, probe))
          << "cell " << trimester << "," << period;
      std::size_t same = 0;
      for (std::size_t entry : grid.cell(trimester, period))
        same += plain_form(grid.sections[entry].teacher) == plain_form(teacher) ? 1 : 0;
      EXPECT_EQ(index.sections_of(grid, trimester, period, teacher), same);
    }
  };
  agree(0, 0);
  grid.append(0, 0, section("60144", "English 9", "A"));
  agree(0, 0);
  agree(0, 1);
  grid.append(0, 0, Section{CellValue("60221"), CellValue("Algebra"), CellValue::integer(7), {}});
  const std::size_t shared = grid.append(1, 2, section("60150", "Art", "B"));
  grid.append_existing(0, 0, shared);
  grid.append_existing(0, 0, shared);
  agree(0, 0);
  agree(1, 2);

  grid = ScheduleGrid{};
  index.reset();
  grid.append(0, 0, section("60144", "English 9", "B"));
  agree(0, 0);
}

}  // namespace
}  // namespace tessivane
