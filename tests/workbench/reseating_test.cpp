// Re-seating after edits on the schedule of a generated school: the
// students moves dropped and those a new section could serve are seated,
// locked sections stand, nobody ends worse off, and one run seed gives one
// result.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "figures/schedule_figures.h"
#include "model/codes.h"
#include "model/input_error.h"
#include "model/render.h"
#include "tests/workbench/workbench_school.h"
#include "workbench/schedule_workbench.h"

namespace tessivane {
namespace {

// What a student holds: the courses they asked for that they sit in, and
// their seats in sections with a teacher.
struct Held {
  std::multiset<std::string> courses;
  int taught = 0;
};

std::vector<Held> held_by_student(const RunState& run, const ScheduleGrid& grid) {
  std::vector<std::multiset<std::string>> seats(run.student_list.size());
  std::vector<Held> held(run.student_list.size());
  std::vector<bool> seen(grid.sections.size(), false);
  grid.for_each_placement([&](int, int, std::size_t index) {
    if (seen[index]) return;
    seen[index] = true;
    const Section& section = grid.sections[index];
    for (int student : section.students) {
      seats[static_cast<std::size_t>(student)].insert(code_text(section.code));
      held[static_cast<std::size_t>(student)].taught += plain_form(section.teacher) != kNoTeacher;
    }
  });
  for (std::size_t s = 0; s < held.size(); ++s) {
    for (int r = 0; r < real_request_count(run, s); ++r) {
      const auto found = seats[s].find(run.student_list[s][static_cast<std::size_t>(r)]);
      if (found == seats[s].end()) continue;
      held[s].courses.insert(*found);
      seats[s].erase(found);
    }
  }
  return held;
}

std::vector<int> students_losing(const ScheduleWorkbench& bench) {
  std::vector<int> students;
  for (const auto& problem : bench.problems()) {
    if (problem.kind == ScheduleProblem::Kind::kStudentsLoseCourse)
      students.insert(students.end(), problem.students.begin(), problem.students.end());
  }
  return students;
}

// Locks the first five sections that can move and moves the next twelve
// with students to the last cell they may take.
void lock_and_move(ScheduleWorkbench& bench) {
  int locked = 0;
  int moved = 0;
  for (SectionIndex section = 0; section < bench.grid().sections.size() && moved < 12; ++section) {
    if (!bench.can_move(section) || bench.grid().sections[section].students.empty()) continue;
    if (locked++ < 5) {
      bench.lock(section);
      continue;
    }
    const std::vector<int> cells = bench.cells_for(section);
    if (cells.empty()) continue;
    bench.move(section, cells.back());
    ++moved;
  }
}

TEST(ReseatingTest, SeatsWhomMovesDroppedKeepsLocksAndLeavesNobodyWorse) {
  const RunState& run = testing::generated_school();
  ScheduleWorkbench bench(run, run.chosen_grid_with_preps);
  lock_and_move(bench);
  const std::vector<int> losing = students_losing(bench);
  ASSERT_FALSE(losing.empty());
  const ScheduleGrid edited = bench.grid();
  const std::vector<Held> before = held_by_student(run, edited);
  const ScheduleFigures figures_before = bench.figures();

  const EditOutcome outcome = bench.reseat();
  EXPECT_TRUE(outcome.new_problems.empty());
  EXPECT_LT(students_losing(bench).size(), losing.size());
  EXPECT_GT(bench.figures().met(), figures_before.met());

  const std::vector<Held> after = held_by_student(run, bench.grid());
  for (std::size_t s = 0; s < after.size(); ++s) {
    SCOPED_TRACE(s);
    EXPECT_TRUE(std::includes(after[s].courses.begin(), after[s].courses.end(),
                              before[s].courses.begin(), before[s].courses.end()));
    EXPECT_GE(after[s].taught, before[s].taught);
  }
  // No section moved, changed teacher or left; only seats changed.
  EXPECT_EQ(bench.grid().cells, edited.cells);
  ASSERT_EQ(bench.grid().sections.size(), edited.sections.size());
  for (std::size_t index = 0; index < edited.sections.size(); ++index) {
    EXPECT_EQ(bench.grid().sections[index].teacher, edited.sections[index].teacher);
    EXPECT_EQ(bench.grid().sections[index].code, edited.sections[index].code);
  }
  EXPECT_EQ(bench.locked().size(), 5u);

  // The same edits on another workbench give the same schedule.
  ScheduleWorkbench again(run, run.chosen_grid_with_preps);
  lock_and_move(again);
  again.reseat();
  EXPECT_TRUE(testing::same_grid(again.grid(), bench.grid()));
}

TEST(ReseatingTest, SeatsAStudentInANewSectionOfACourseTheyMissed) {
  const RunState& run = testing::generated_school();
  ScheduleWorkbench bench(run, run.chosen_grid_with_preps);
  const std::vector<Held> held = held_by_student(run, bench.grid());
  // A student missing a course they asked for, and a cell they have free
  // in which its class runs.
  std::vector<bool> busy(ScheduleGrid::kCells);
  for (std::size_t s = 0; s < run.student_list.size(); ++s) {
    for (int r = 0; r < real_request_count(run, s); ++r) {
      const std::string& code = run.student_list[s][static_cast<std::size_t>(r)];
      const auto courses = bench.courses_to_open();
      if (held[s].courses.count(code) != 0 ||
          std::none_of(courses.begin(), courses.end(),
                       [&](const auto& course) { return course.code == code; }))
        continue;
      std::fill(busy.begin(), busy.end(), false);
      bench.grid().for_each_placement([&](int trimester, int period, std::size_t index) {
        const auto& students = bench.grid().sections[index].students;
        if (std::find(students.begin(), students.end(), static_cast<int>(s)) != students.end())
          busy[static_cast<std::size_t>(ScheduleGrid::cell_number(trimester, period))] = true;
      });
      // A teacher with nothing in the cell: the last of the list's order.
      for (int cell = 0; cell < ScheduleGrid::kCells; ++cell) {
        if (busy[static_cast<std::size_t>(cell)]) continue;
        const auto teachers = bench.teachers_for_code(code);
        try {
          bench.open(code, teachers.front().name, cell);
        } catch (const InputError&) {
          continue;  // its class does not run in that trimester
        }
        bench.reseat();
        const std::vector<Held> after = held_by_student(run, bench.grid());
        EXPECT_EQ(after[s].courses.count(code), 1u) << "student " << s << " code " << code;
        return;
      }
    }
  }
  FAIL() << "no student misses a course they could be given";
}

}  // namespace
}  // namespace tessivane
