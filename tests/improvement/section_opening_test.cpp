// Opening sections: a course with more students asking for it than seats
// gets a new section where a teacher who listed it has room and a free
// period, and never where the teacher's only free period holds a prep, the
// class does not run, or the teacher already has a full timetable, nor for
// a course whose sections stay where they are.
#include <gtest/gtest.h>

#include "improvement/improvement.h"
#include "model/codes.h"
#include "model/render.h"
#include "tests/support/records.h"
#include "tools/improvement_check.h"

namespace tessivane {
namespace {

using testing::class_row;
using testing::requests;
using testing::section;
using testing::teacher;

// X (`x_code`) has three seats and six students asking for it; A teaches
// its one section in T1 period 1. `busy` entries (cell, code) are added to
// A, and `x_flags` says which trimesters X runs in.
RunState oversubscribed_school(const std::string& x_flags,
                               const std::vector<std::pair<int, std::string>>& busy,
                               const std::string& x_code = "60101") {
  RunState state;
  state.class_list = {class_row(x_code, "X", x_flags, 3),
                      class_row("60941", "Peer Leaders", "yyy", 1)};
  std::vector<std::string> a_codes = {x_code};
  ScheduleGrid& grid = state.chosen_grid_with_preps;
  for (int student = 0; student < 6; ++student) state.student_list.push_back(requests({x_code}));
  grid.append(0, 0, section(x_code, "X", "A", {0, 1, 2}));
  for (const auto& [cell, code] : busy) {
    a_codes.push_back(code);
    std::vector<int> seated;
    if (code == "60941") {
      seated.push_back(static_cast<int>(state.student_list.size()));
      state.student_list.push_back(requests({code}));
    }
    grid.append(cell / 5, cell % 5,
                section(code, code == "60941" ? "Peer Leaders" : "Prep", "A", seated));
  }
  state.teacher_list = {teacher("A", a_codes)};
  state.named_request_counts.assign(state.student_list.size(), 1);
  return state;
}

ImprovementResult improve(const RunState& state) {
  ImprovementOptions options;
  options.work_budget = 10'000;
  options.seconds_cap = 1e9;
  return improve_schedule(state, options);
}

TEST(SectionOpening, OpensASectionWhereTheTeacherIsFreeAndSeatsTheStudents) {
  const RunState state = oversubscribed_school("y", {});
  const ImprovementResult result = improve(state);
  const ImprovementCheck check =
      check_improvement(state, state.chosen_grid_with_preps, result.grid);
  EXPECT_TRUE(check.keeps_every_rule()) << check.violations.front();
  EXPECT_FALSE(result.kept_run_schedule);
  EXPECT_EQ(result.sections_opened, 1);
  EXPECT_EQ(check.met_before, 3);
  EXPECT_EQ(check.met_after, 6);
  EXPECT_EQ(check.complete_after, 6);
  EXPECT_EQ(result.after.teacher_clashes, 0);
  // The new section stands in T1, where X runs, and A teaches it.
  int sections_of_x = 0;
  for (int period = 0; period < ScheduleGrid::kPeriods; ++period) {
    for (std::size_t index : result.grid.cells[0][period]) {
      const Section& placed = result.grid.sections[index];
      if (plain_form(placed.code) != "60101") continue;
      ++sections_of_x;
      EXPECT_EQ(plain_form(placed.teacher), "A");
      EXPECT_EQ(placed.students.size(), 3U);
    }
  }
  EXPECT_EQ(sections_of_x, 2);
}

TEST(SectionOpening, OpensNothingWithoutAFreePeriodOrRoomForTheTeacher) {
  std::vector<std::pair<int, std::string>> preps_in_t1;
  for (int cell = 1; cell < 5; ++cell)
    preps_in_t1.emplace_back(cell, "5001" + std::to_string(cell + 1));
  // Fourteen off-roll sections, which stay where they are, two of them in
  // T1 period 1 beside X: once X moves out of the clash A has a free period
  // but fifteen sections.
  std::vector<std::pair<int, std::string>> full_timetable = {{0, "60941"}};
  for (int cell = 0; cell < 13; ++cell) full_timetable.emplace_back(cell, "60941");
  const struct {
    const char* what;
    std::string x_flags;
    std::vector<std::pair<int, std::string>> busy;
    std::string x_code = "60101";
  } cases[] = {
      {"preps fill A's other periods of T1, the only trimester X runs in", "y", preps_in_t1},
      {"A has fifteen sections", "yyy", full_timetable},
      {"X is the academic tutor period, which stays where it is",
       "y",
       {},
       std::to_string(kAcademicTutorCode)},
  };
  for (const auto& one : cases) {
    SCOPED_TRACE(one.what);
    const RunState state = oversubscribed_school(one.x_flags, one.busy, one.x_code);
    const ImprovementResult result = improve(state);
    const ImprovementCheck check =
        check_improvement(state, state.chosen_grid_with_preps, result.grid);
    EXPECT_TRUE(check.keeps_every_rule()) << check.violations.front();
    EXPECT_FALSE(result.kept_run_schedule);
    EXPECT_EQ(result.sections_opened, 0);
    EXPECT_EQ(check.met_after, check.met_before);
  }
}

}  // namespace
}  // namespace tessivane
