// The sections a WorkingSchedule lists per course, with a free seat per cell
// and without one over all cells, and its briefs of the sections, stay what
// its sections show through
// seating, moving, opening and closing, and through trials taken back.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "improvement/working_schedule.h"
#include "tests/support/records.h"

namespace tessivane {
namespace {

using testing::class_row;
using testing::requests;
using testing::section;
using testing::teacher;

constexpr int kCells = ScheduleGrid::kCells;

// Course X has two seats a section and runs all year. Its sections: full in
// T1 period 1 (students 0, 1), one seat free in T1 period 2 (student 2),
// empty in T2 period 1, and one standing in two cells (T3 periods 1 and 2,
// student 3), which is never listed.
RunState school() {
  RunState state;
  state.class_list = {class_row("60101", "X", "yyy", 2)};
  state.teacher_list = {teacher("A", {"60101", "60101", "60101"}), teacher("B", {"60101"})};
  for (int student = 0; student < 6; ++student) state.student_list.push_back(requests({"60101"}));
  state.named_request_counts.assign(state.student_list.size(), 1);
  ScheduleGrid& grid = state.chosen_grid_with_preps;
  grid.append(0, 0, section("60101", "X", "A", {0, 1}));
  grid.append(0, 1, section("60101", "X", "A", {2}));
  grid.append(1, 0, section("60101", "X", "A"));
  const std::size_t spanning = grid.append(2, 0, section("60101", "X", "B", {3}));
  grid.append_existing(2, 1, spanning);
  return state;
}

// What the lists and the sections' briefs must hold, read from the
// sections themselves.
void expect_lists_match_sections(const WorkingSchedule& schedule, const std::string& step) {
  for (std::size_t x = 0; x < schedule.sections.size(); ++x) {
    const WorkingSection& section = schedule.sections[x];
    const auto& brief = schedule.brief(static_cast<int>(x));
    EXPECT_EQ(brief.cell, section.cell) << step << ", section " << x;
    EXPECT_EQ(brief.course, section.course) << step << ", section " << x;
    EXPECT_EQ(brief.spans_cells, section.spans_cells()) << step << ", section " << x;
  }
  for (std::size_t course = 0; course < schedule.course_codes.size(); ++course) {
    std::vector<WorkingSchedule::FullSection> full;
    std::array<std::vector<WorkingSchedule::FreeSection>, kCells> free;
    for (int x : schedule.sections_of_course[course]) {
      const WorkingSection& section = schedule.sections[static_cast<std::size_t>(x)];
      if (section.cell == kNoCell || section.spans_cells()) continue;
      if (section.has_free_seat())
        free[static_cast<std::size_t>(section.cell)].push_back(
            {schedule.brief(x).untaught, static_cast<int>(section.students.size()), x});
      else
        full.push_back({x, section.cell});
    }
    for (auto& in_cell : free) std::sort(in_cell.begin(), in_cell.end());
    const int number = static_cast<int>(course);
    EXPECT_EQ(schedule.full_sections(number), full) << step << ", course " << course;
    for (int cell = 0; cell < kCells; ++cell) {
      EXPECT_EQ(schedule.free_sections(number, cell), free[static_cast<std::size_t>(cell)])
          << step << ", course " << course << ", cell " << cell;
    }
  }
}

TEST(WorkingScheduleLists, FollowEveryChangeAndEveryTrialTakenBack) {
  const RunState state = school();
  WorkingSchedule schedule(state, state.chosen_grid_with_preps);
  const int x = schedule.sections[0].course;
  using Free = WorkingSchedule::FreeSection;
  using Full = WorkingSchedule::FullSection;
  ASSERT_EQ(schedule.full_sections(x), std::vector<Full>({{0, 0}}));
  ASSERT_EQ(schedule.free_sections(x, 1), std::vector<Free>({{false, 1, 1}}));
  ASSERT_EQ(schedule.free_sections(x, 5), std::vector<Free>({{false, 0, 2}}));
  expect_lists_match_sections(schedule, "built");

  struct Step {
    std::string name;
    std::function<void()> change;
  };
  const std::vector<Step> steps = {
      {"the last seat taken", [&] { schedule.seat(4, 1); }},
      {"a seat freed", [&] { schedule.unseat(0, 0); }},
      {"a full section moved", [&] { schedule.move_section(1, 7, 0); }},
      {"an empty section moved beside one with a seat taken",
       [&] { schedule.move_section(2, 0, 0); }},
      {"a section opened", [&] { schedule.open_section(x, 3, 1); }},
      {"a seat in the new section",
       [&] { schedule.seat(5, static_cast<int>(schedule.sections.size()) - 1); }},
      {"a section closed", [&] { schedule.close_section(0); }},
  };

  // Each change kept, then the same changes as a trial taken back.
  const WorkingSchedule untouched = schedule;
  for (const Step& step : steps) {
    step.change();
    expect_lists_match_sections(schedule, step.name);
  }
  schedule = untouched;
  schedule.begin_trial();
  for (const Step& step : steps) step.change();
  schedule.undo_trial();
  expect_lists_match_sections(schedule, "trial taken back");
  for (int cell = 0; cell < kCells; ++cell)
    EXPECT_EQ(schedule.free_sections(x, cell), untouched.free_sections(x, cell)) << cell;
  EXPECT_EQ(schedule.full_sections(x), untouched.full_sections(x));
}

}  // namespace
}  // namespace tessivane
