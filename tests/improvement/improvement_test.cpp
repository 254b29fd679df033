// The improvement stage: the rules every improved schedule keeps, checked on
// the schedules of several generated schools; a small school whose best
// schedule is known; and schools whose unavoidable clashes are known.
#include "improvement/improvement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "engine/code_lookups.h"
#include "engine/run_environment.h"
#include "model/codes.h"
#include "model/render.h"
#include "reports/the_code.h"
#include "tests/support/improvement_options.h"
#include "tests/support/quiet_run.h"
#include "tests/support/records.h"
#include "tests/support/temp_folder.h"
#include "tools/improvement_check.h"
#include "tools/school_maker.h"

namespace tessivane {
namespace {

using testing::budget_only;
using testing::class_row;
using testing::requests;
using testing::section;
using testing::teacher;

RunState scheduled_school(int students, std::uint64_t school_seed, std::uint64_t run_seed) {
  testing::TempFolder folder;
  write_school(make_school(students, school_seed), folder.path());
  return testing::quiet_run(folder.path(), run_seed);
}

// Every rule a schedule keeps, checked on the improved grid against the
// run's own.
void expect_schedule_rules(const RunState& state, const ImprovementResult& result) {
  const ScheduleGrid& plain = state.chosen_grid_with_preps;
  const ScheduleGrid& improved = result.grid;
  // Opened sections follow the run's.
  ASSERT_EQ(plain.sections.size() + static_cast<std::size_t>(result.sections_opened),
            improved.sections.size());
  auto plain_cells = plain.cells_by_section();
  plain_cells.resize(improved.sections.size());
  const auto improved_cells = improved.cells_by_section();
  const ClassRowsByCode rows(state.class_list);

  std::vector<std::set<int>> seats_by_cell(ScheduleGrid::kCells);
  for (std::size_t x = 0; x < improved.sections.size(); ++x) {
    const Section& now = improved.sections[x];
    const bool opened = x >= plain.sections.size();
    const Section before = opened ? Section{} : plain.sections[x];
    const std::string code = code_text(now.code);
    SCOPED_TRACE("section " + code + " of " + plain_form(before.teacher));
    if (period_fixed_by_code(code) && !improved_cells[x].empty()) {
      EXPECT_EQ(improved_cells[x], plain_cells[x]);
    }
    if (improved_cells[x].empty()) {
      EXPECT_TRUE(now.students.empty());
    }
    if (opened) {
      EXPECT_FALSE(period_fixed_by_code(code));
      EXPECT_EQ(improved_cells[x].size(), 1U);
    }

    double seats = 0;
    for (std::size_t row : rows.rows_of(code))
      seats = std::max(seats, *state.class_list[row].capacity.number());
    if (!now.students.empty()) {
      EXPECT_LE(static_cast<double>(now.students.size()), seats);
    }

    for (int cell : improved_cells[x]) {
      const int trimester = cell / ScheduleGrid::kPeriods;
      bool offered = false;
      for (std::size_t row : rows.rows_of(code))
        offered |= state.class_list[row].offered_in(trimester);
      EXPECT_TRUE(offered || improved_cells[x] == plain_cells[x]);
      for (int student : now.students) {
        EXPECT_TRUE(seats_by_cell[static_cast<std::size_t>(cell)].insert(student).second)
            << "student " << student << " twice in cell " << cell;
      }
    }
    for (int student : now.students) {
      const auto& asked = state.student_list[static_cast<std::size_t>(student)];
      EXPECT_NE(std::find(asked.begin(), asked.end(), code), asked.end());
    }
    if (same_slot(now.teacher, before.teacher)) continue;
    EXPECT_FALSE(is_prep_code(code));
    if (plain_form(now.teacher) == kNoTeacher) continue;  // left needing a teacher
    bool listed = false;
    for (const auto& row : state.teacher_list) {
      if (!same_slot(row.name, now.teacher)) continue;
      listed = std::find(row.codes.begin(), row.codes.end(), code) != row.codes.end();
    }
    EXPECT_TRUE(listed) << plain_form(now.teacher) << " did not list " << code;
  }

  EXPECT_GE(result.after.met(), result.before.met());
  EXPECT_GE(result.after.met_taught, result.before.met_taught);
  EXPECT_GE(result.after.students_complete, result.before.students_complete);
  EXPECT_LE(result.after.teacher_clashes, result.before.teacher_clashes);
  EXPECT_EQ(result.after.teacher_clashes, count_teacher_clashes(improved));
  if (!result.kept_run_schedule) {
    EXPECT_EQ(result.after.teacher_clashes, result.fixed_clashes);
  }
  const ImprovementCheck check = check_improvement(state, plain, improved);
  for (const auto& line : check.violations) ADD_FAILURE() << line;
}

struct GeneratedSchool {
  int students;
  std::uint64_t school_seed;
  std::uint64_t run_seed;
};

class ImprovedGeneratedSchool : public ::testing::TestWithParam<GeneratedSchool> {};

TEST_P(ImprovedGeneratedSchool, KeepsEveryRuleMeetsMoreAndRepeatsForItsSeed) {
  const GeneratedSchool school = GetParam();
  const RunState state = scheduled_school(school.students, school.school_seed, school.run_seed);
  const ImprovementResult result = improve_schedule(state, budget_only(200'000));
  expect_schedule_rules(state, result);
  EXPECT_GT(result.after.met_taught, result.before.met_taught);
  EXPECT_FALSE(result.cut_short);
  EXPECT_FALSE(result.kept_run_schedule);

  const ImprovementResult again = improve_schedule(state, budget_only(200'000));
  EXPECT_EQ(again.grid.cells, result.grid.cells);
  EXPECT_EQ(again.grid.sections, result.grid.sections);
}

TEST_P(ImprovedGeneratedSchool, ASmallBudgetStillKeepsEveryRule) {
  const GeneratedSchool school = GetParam();
  const RunState state = scheduled_school(school.students, school.school_seed, school.run_seed);
  const ImprovementResult result = improve_schedule(state, budget_only(50));
  expect_schedule_rules(state, result);
  EXPECT_TRUE(result.budget_spent || result.kept_run_schedule);
}

INSTANTIATE_TEST_SUITE_P(SeededSchools, ImprovedGeneratedSchool,
                         ::testing::Values(GeneratedSchool{120, 3, 1}, GeneratedSchool{200, 11, 7},
                                           GeneratedSchool{300, 5, 42}));

// A hand-made school. Teacher A teaches X and Y, which run only in T1;
// the run put both into T1 period 1, so A clashes and the two students who
// asked for both got one each. Z has two one-seat sections, in periods 2
// and 3; V runs only in period 2. Student 0 wants V and Z and sits in V,
// while student 1 holds the period-3 seat of Z that student 0 needs and
// could as well sit in period 2.
class HandMadeSchool : public ::testing::Test {
 protected:
  void SetUp() override {
    state_.class_list = {class_row("60101", "X", "y", 5), class_row("60102", "Y", "y", 5),
                         class_row("60103", "Z", "y", 1), class_row("60104", "V", "y", 5)};
    state_.teacher_list = {teacher("A", {"60101", "60102", "50001"}),
                           teacher("B", {"60103", "50002", "50003"}),
                           teacher("C", {"60104", "50004", "50005"})};
    state_.student_list = {requests({"60104", "60103"}), requests({"60103"}),
                           requests({"60101", "60102"}), requests({"60101", "60102"})};
    state_.named_request_counts = {2, 1, 2, 2};
    state_.run_seed = 5;
    ScheduleGrid& grid = state_.chosen_grid_with_preps;
    grid.append(0, 0, section("60101", "X", "A", {2}));
    grid.append(0, 0, section("60102", "Y", "A", {3}));
    grid.append(0, 1, section("60103", "Z", "B"));
    grid.append(0, 2, section("60103", "Z", "B", {1}));
    grid.append(0, 1, section("60104", "V", "C", {0}));
  }

  RunState state_;
};

TEST_F(HandMadeSchool, FindsTheScheduleThatMeetsEveryRequestWithoutAClash) {
  const ImprovementResult result = improve_schedule(state_, budget_only(1000));
  expect_schedule_rules(state_, result);
  EXPECT_EQ(result.before.teacher_clashes, 1);
  EXPECT_EQ(result.before.met(), 4);
  // X and Y shared A's period, so neither was taught.
  EXPECT_EQ(result.before.met_taught, 2);
  EXPECT_EQ(result.after.teacher_clashes, 0);
  EXPECT_EQ(result.after.real_requests, 7);
  EXPECT_EQ(result.after.met_taught, 7);
  EXPECT_EQ(result.after.students_complete, 4);
  EXPECT_EQ(result.fixed_clashes, 0);
  EXPECT_TRUE(result.fixed_clash_words.empty());
  // A keeps both classes; student 1 moved to period 2 for student 0.
  EXPECT_EQ(plain_form(result.grid.sections[0].teacher), "A");
  EXPECT_EQ(plain_form(result.grid.sections[1].teacher), "A");
  EXPECT_EQ(result.grid.sections[2].students, std::vector<int>{1});
  EXPECT_EQ(result.grid.sections[3].students, std::vector<int>{0});
}

TEST_F(HandMadeSchool, ATimeCapThatRunsOutIsSaidAndKeepsEveryRule) {
  ImprovementOptions options;
  options.seconds_cap = 0;
  const ImprovementResult result = improve_schedule(state_, options);
  expect_schedule_rules(state_, result);
  EXPECT_TRUE(result.cut_short);
}

// A class listed on two rows of the class file is one section standing in
// two cells; it stays in both with its students, and the section of the
// same teacher that clashes with it moves instead.
TEST(SectionInTwoCells, StaysWhereItIsWithItsStudents) {
  RunState state;
  state.class_list = {class_row("60101", "X", "y", 5), class_row("60101", "X", "_y", 5),
                      class_row("60102", "Y", "y", 5)};
  state.teacher_list = {teacher("A", {"60101", "60102", "50001"})};
  state.student_list = {requests({"60101", "60102"}), requests({"60102"})};
  state.named_request_counts = {2, 1};
  ScheduleGrid& grid = state.chosen_grid_with_preps;
  const std::size_t both = grid.append(0, 0, section("60101", "X", "A", {0}));
  grid.append_existing(1, 0, both);
  grid.append(0, 0, section("60102", "Y", "A", {1}));

  const ImprovementResult result = improve_schedule(state, budget_only(1000));
  expect_schedule_rules(state, result);
  EXPECT_EQ(result.after.teacher_clashes, 0);
  EXPECT_EQ(result.after.students_complete, 2);
  EXPECT_EQ(result.grid.cells_by_section()[both], (std::vector<int>{0, 5}));
  EXPECT_EQ(result.grid.sections[both].students, std::vector<int>{0});
}

// Teacher A alone listed seven T1-only classes (seven sections for five
// periods), or C listed one of them too; teacher B has a period-3 prep in T2 and an off-roll
// section that runs in every period of T2. Each section has a student who can sit nowhere else, so
// nothing can close.
RunState school_with_known_clashes(bool second_teacher_for_one_class) {
  RunState state;
  std::vector<std::string> a_codes;
  for (int c = 1; c <= 7; ++c) {
    const std::string code = "6010" + std::to_string(c);
    state.class_list.push_back(class_row(code, "Class " + std::to_string(c), "y", 5));
    state.student_list.push_back(requests({code}));
    state.chosen_grid_with_preps.append(0, c % 5,
                                        section(code, "Class " + std::to_string(c), "A", {c - 1}));
    a_codes.push_back(code);
  }
  state.class_list.push_back(class_row("50203", "B Prep", "_y", 0));
  state.class_list.push_back(class_row("60941", "Peer Leaders", "_y", 5));
  state.teacher_list = {teacher("A", a_codes), teacher("B", {"50203", "60941", "50204"})};
  if (second_teacher_for_one_class)
    state.teacher_list.push_back(teacher("C", {"60101", "50301", "50302"}));
  state.chosen_grid_with_preps.append(1, 2, section("50203", "B Prep", "B"));
  for (int period = 0; period < 5; ++period) {
    state.student_list.push_back(requests({"60941"}));
    state.chosen_grid_with_preps.append(1, period,
                                        section("60941", "Peer Leaders", "B", {7 + period}));
  }
  state.named_request_counts.assign(state.student_list.size(), 1);
  return state;
}

// A clash no move removes leaves no teacher in two places: the section
// that loses keeps its period and its students and needs a teacher; only
// entries their codes fix into one period stay together, and are named.
TEST(ClashesNoMoveRemoves, LeaveSectionsNeedingATeacherAndNameTheFixedOnes) {
  struct Case {
    bool second_teacher;
    std::int64_t left_needing_teacher;
  };
  for (const Case& c : {Case{false, 2}, Case{true, 1}}) {
    SCOPED_TRACE(c.left_needing_teacher);
    const RunState state = school_with_known_clashes(c.second_teacher);
    const ImprovementResult result = improve_schedule(state, budget_only(1000));
    expect_schedule_rules(state, result);
    EXPECT_EQ(result.sections_left_needing_teacher, c.left_needing_teacher);
    EXPECT_EQ(result.after.no_teacher_sections, c.left_needing_teacher);
    EXPECT_EQ(result.after.teacher_clashes, 1);
    EXPECT_EQ(result.fixed_clash_words,
              (std::vector<std::string>{"B has prep 50203 B Prep and section 60941 Peer Leaders "
                                        "in T2 P3 (their codes fix their periods)"}));
    // Every student still sits in the class they asked for.
    EXPECT_EQ(result.after.met(), result.before.met());
    EXPECT_EQ(result.after.met_taught + c.left_needing_teacher, result.after.met());
  }
}

}  // namespace
}  // namespace tessivane
