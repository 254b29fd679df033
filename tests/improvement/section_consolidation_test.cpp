// A teacher's period handed on: a taught section whose students fit into
// another section of its course closes, so its teacher can take a section
// of another course they listed that needs a teacher.
#include <gtest/gtest.h>

#include "improvement/improvement.h"
#include "model/render.h"
#include "tests/support/improvement_options.h"
#include "tests/support/records.h"
#include "tools/improvement_check.h"

namespace tessivane {
namespace {

using testing::budget_only;
using testing::class_row;
using testing::requests;
using testing::section;
using testing::teacher;

// Y (five seats, T1 only) has two taught sections of two students each: A's
// in T1 period 1 and B's in period 2. X, which A also listed, has a section
// of four students in period 1 that needs a teacher. Fixed preps fill A's
// and B's other T1 periods, so no section can move and nobody else is free
// in period 1.
RunState school_with_a_spare_section() {
  RunState state;
  state.class_list = {class_row("60101", "X", "y", 5), class_row("60102", "Y", "y", 5)};
  std::vector<std::string> a_codes = {"60101", "60102"};
  std::vector<std::string> b_codes = {"60102"};
  ScheduleGrid& grid = state.chosen_grid_with_preps;
  grid.append(0, 0, section("60102", "Y", "A", {0, 1}));
  grid.append(0, 1, section("60102", "Y", "B", {2, 3}));
  grid.append(0, 0, section("60101", "X", "No Teacher", {4, 5, 6, 7}));
  for (int period = 0; period < 5; ++period) {
    const std::string prep = "5010" + std::to_string(period + 1);
    state.class_list.push_back(class_row(prep, "Prep", "y", 0));
    if (period != 0) {
      a_codes.push_back(prep);
      grid.append(0, period, section(prep, "Prep", "A"));
    }
    if (period != 1) {
      b_codes.push_back(prep);
      grid.append(0, period, section(prep, "Prep", "B"));
    }
  }
  state.teacher_list = {teacher("A", a_codes), teacher("B", b_codes)};
  for (int student = 0; student < 4; ++student) state.student_list.push_back(requests({"60102"}));
  for (int student = 4; student < 8; ++student) state.student_list.push_back(requests({"60101"}));
  state.named_request_counts.assign(state.student_list.size(), 1);
  return state;
}

TEST(SectionConsolidation, ASpareSectionClosesAndItsTeacherTakesOneThatNeedsATeacher) {
  const RunState state = school_with_a_spare_section();
  const ImprovementResult result = improve_schedule(state, budget_only(10'000));
  const ImprovementCheck check =
      check_improvement(state, state.chosen_grid_with_preps, result.grid);
  EXPECT_TRUE(check.keeps_every_rule()) << check.violations.front();
  EXPECT_EQ(check.taught_before, 4);
  EXPECT_EQ(check.taught_after, 8);
  EXPECT_EQ(result.sections_closed, 1);
  EXPECT_EQ(plain_form(result.grid.sections[2].teacher), "A");
  EXPECT_EQ(result.grid.sections[1].students, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_TRUE(result.grid.sections[0].students.empty());
}

}  // namespace
}  // namespace tessivane
