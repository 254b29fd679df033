// The rules the improvement stage keeps even when breaking one would remove
// a clash or meet more requests, each on a small school where the easy
// improvement breaks it; and the stops that must not change the result.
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

ImprovementCheck improve_and_check(const RunState& state, ImprovementResult& result) {
  result = improve_schedule(state, budget_only(10'000));
  return check_improvement(state, state.chosen_grid_with_preps, result.grid);
}

// A teaches X and Y, both T1-only with one seat, in one period. Students 0
// and 1 sit in them and in Z1-Z4 in every other T1 period; students 2 and 3
// wait for X and Y. Moving either section to another period removes the
// clash and seats a waiting student, but takes the course from its student.
RunState school_where_a_move_takes_a_course() {
  RunState state;
  state.class_list = {class_row("60101", "X", "y", 1), class_row("60102", "Y", "y", 1)};
  std::vector<std::string> z_codes;
  for (int k = 1; k <= 4; ++k) {
    z_codes.push_back("6011" + std::to_string(k));
    state.class_list.push_back(class_row(z_codes.back(), "Z" + std::to_string(k), "y", 2));
  }
  state.teacher_list = {teacher("A", {"60101", "60102"}), teacher("B", z_codes)};
  auto with_z = [&](const std::string& code) {
    std::vector<std::string> list = {code};
    list.insert(list.end(), z_codes.begin(), z_codes.end());
    return requests(list);
  };
  state.student_list = {with_z("60101"), with_z("60102"), requests({"60101"}), requests({"60102"})};
  state.named_request_counts = {5, 5, 1, 1};
  ScheduleGrid& grid = state.chosen_grid_with_preps;
  grid.append(0, 0, section("60101", "X", "A", {0}));
  grid.append(0, 0, section("60102", "Y", "A", {1}));
  for (int k = 1; k <= 4; ++k)
    grid.append(0, k, section(z_codes[static_cast<std::size_t>(k - 1)], "Z", "B", {0, 1}));
  return state;
}

// A listed X and W, both T1-only; A teaches X in T1 period 1 to student 0,
// who sits nowhere else, and preps fill A's other T1 periods. An empty "No
// Teacher" copy of X stands in period 2. Students 1 to 3 want W and are
// free only in period 1 (B teaches them Z in periods 2 to 5). Moving
// student 0 into the copy would free A's period for a section of W and
// three taught seats, but take student 0's taught seat.
RunState school_where_a_taught_seat_could_buy_three() {
  RunState state;
  state.class_list = {class_row("60101", "X", "y", 5), class_row("60102", "W", "y", 5)};
  std::vector<std::string> b_codes;
  for (int k = 1; k <= 4; ++k) {
    b_codes.push_back("6011" + std::to_string(k));
    state.class_list.push_back(class_row(b_codes.back(), "Z" + std::to_string(k), "y", 5));
  }
  std::vector<std::string> a_codes = {"60101", "60102"};
  ScheduleGrid& grid = state.chosen_grid_with_preps;
  grid.append(0, 0, section("60101", "X", "A", {0}));
  grid.append(0, 1, section("60101", "X", "No Teacher"));
  for (int period = 1; period < 5; ++period) {
    const std::string prep = "5010" + std::to_string(period + 1);
    state.class_list.push_back(class_row(prep, "Prep", "y", 0));
    a_codes.push_back(prep);
    grid.append(0, period, section(prep, "Prep", "A"));
    grid.append(0, period,
                section(b_codes[static_cast<std::size_t>(period - 1)], "Z", "B", {1, 2, 3}));
  }
  state.teacher_list = {teacher("A", a_codes), teacher("B", b_codes)};
  state.student_list = {requests({"60101"})};
  for (int student = 1; student <= 3; ++student) {
    std::vector<std::string> wants = {"60102"};
    wants.insert(wants.end(), b_codes.begin(), b_codes.end());
    state.student_list.push_back(requests(wants));
  }
  state.named_request_counts = {1, 5, 5, 5};
  return state;
}

// One seat per section. A teaches 16 sections of X, two in one period; B
// also listed X and has 15 off-roll sections, two fixed in one period, so B
// has one free period but no room for a 16th section.
RunState school_where_the_free_teacher_is_full() {
  RunState state;
  state.class_list = {class_row("60101", "X", "yyy", 1),
                      class_row("60941", "Peer Leaders", "yyy", 1)};
  state.teacher_list = {teacher("A", {"60101"}), teacher("B", {"60101", "60941"})};
  ScheduleGrid& grid = state.chosen_grid_with_preps;
  auto add = [&](int cell, const std::string& code, const std::string& name,
                 const std::string& who) {
    const int student = static_cast<int>(state.student_list.size());
    state.student_list.push_back(requests({code}));
    grid.append(cell / 5, cell % 5, section(code, name, who, {student}));
  };
  for (int cell = 0; cell < 15; ++cell) add(cell, "60101", "X", "A");
  add(0, "60101", "X", "A");
  for (int cell = 0; cell < 14; ++cell) add(cell, "60941", "Peer Leaders", "B");
  add(0, "60941", "Peer Leaders", "B");
  state.named_request_counts.assign(state.student_list.size(), 1);
  return state;
}

TEST(ImprovementRules, NoStudentLosesACourseTheRunGaveThem) {
  const RunState state = school_where_a_move_takes_a_course();
  ImprovementResult result;
  const ImprovementCheck check = improve_and_check(state, result);
  EXPECT_EQ(check.students_losing_a_course, 0);
  EXPECT_TRUE(check.keeps_every_rule()) << check.violations.front();
  // Neither section can move, so one keeps A and the other needs a teacher;
  // A's free periods then open sections for the students who waited.
  EXPECT_EQ(result.after.teacher_clashes, 0);
  EXPECT_EQ(result.sections_left_needing_teacher, 1);
  EXPECT_GT(result.after.met_taught, result.before.met_taught);
}

TEST(ImprovementRules, NoStudentLosesATaughtSeatTheRunGaveThem) {
  const RunState state = school_where_a_taught_seat_could_buy_three();
  ImprovementResult result;
  const ImprovementCheck check = improve_and_check(state, result);
  EXPECT_EQ(check.students_losing_a_taught_seat, 0);
  EXPECT_TRUE(check.keeps_every_rule()) << check.violations.front();
  EXPECT_EQ(result.grid.sections[0].students, std::vector<int>{0});
  EXPECT_EQ(plain_form(result.grid.sections[0].teacher), "A");
}

TEST(ImprovementRules, NoTeacherGetsASixteenthEntry) {
  const RunState state = school_where_the_free_teacher_is_full();
  ImprovementResult result;
  const ImprovementCheck check = improve_and_check(state, result);
  EXPECT_EQ(check.teachers_over_limit, 0);
  EXPECT_EQ(check.most_sections_of_a_teacher, 15);
  EXPECT_TRUE(check.keeps_every_rule()) << check.violations.front();
  // B's two off-roll sections are fixed in one period; A's sixteenth
  // section of X keeps its student and needs a teacher.
  EXPECT_EQ(result.after.teacher_clashes, 1);
  EXPECT_EQ(check.fixed_clashes_after, 1);
  EXPECT_EQ(result.sections_left_needing_teacher, 1);
}

// The clock is injected: only the work budget may shape the schedule, and
// a clock past its cap keeps the run's schedule rather than a partial one.
TEST(ImprovementStops, TheClockNeverChangesTheSchedule) {
  const RunState state = school_where_a_move_takes_a_course();
  ImprovementOptions still = budget_only(10'000);
  still.clock = [] { return 0.0; };
  ImprovementOptions racing = budget_only(10'000);
  double now = 0;
  racing.clock = [&now] { return now += 1e6; };
  racing.seconds_cap = 1e300;
  const ImprovementResult slow = improve_schedule(state, still);
  const ImprovementResult fast = improve_schedule(state, racing);
  EXPECT_EQ(slow.grid.cells, fast.grid.cells);
  EXPECT_EQ(slow.grid.sections, fast.grid.sections);
  EXPECT_FALSE(fast.cut_short);

  ImprovementOptions late = budget_only(10'000);
  late.clock = [] { return 31.0; };
  late.seconds_cap = 30.0;
  const ImprovementResult stopped = improve_schedule(state, late);
  EXPECT_TRUE(stopped.cut_short);
  EXPECT_TRUE(stopped.kept_run_schedule);
  // The run's schedule stays, but for the teacher of the section that lost
  // the clash: no teacher is in two places even then.
  EXPECT_EQ(stopped.grid.cells, state.chosen_grid_with_preps.cells);
  ASSERT_EQ(stopped.grid.sections.size(), state.chosen_grid_with_preps.sections.size());
  for (std::size_t x = 0; x < stopped.grid.sections.size(); ++x) {
    EXPECT_EQ(stopped.grid.sections[x].students, state.chosen_grid_with_preps.sections[x].students);
    const bool demoted = x == 1;
    EXPECT_EQ(
        plain_form(stopped.grid.sections[x].teacher),
        demoted ? "No Teacher" : plain_form(state.chosen_grid_with_preps.sections[x].teacher));
  }
  EXPECT_EQ(stopped.after.teacher_clashes, 0);
}

}  // namespace
}  // namespace tessivane
