// The figures of a schedule and the comparison of two versions, on the
// board school: every kind of section change and a student who loses a
// course.
#include <gtest/gtest.h>

#include "figures/schedule_figures.h"
#include "tests/support/report_schools.h"
#include "versions/version_comparison.h"

namespace tessivane {
namespace {

using testing::requesting_board_school;

TEST(ScheduleFiguresTest, CountsRequestsStudentsClashesAndSeats) {
  const RunState state = requesting_board_school();
  const ScheduleFigures figures = schedule_figures(state, state.master_schedule_list);
  EXPECT_EQ(figures.real_requests, 4);
  // Math is due in two Algebra sections at once, so neither is taught, and
  // Bo's English 9 has no teacher.
  EXPECT_EQ(figures.met_taught, 0);
  EXPECT_EQ(figures.met_needing_teacher, 3);
  EXPECT_EQ(figures.unmet(), 1);
  EXPECT_EQ(figures.unmeetable, 1);  // nobody offers 60999
  EXPECT_EQ(figures.students, 2);
  EXPECT_EQ(figures.students_complete, 0);
  EXPECT_EQ(figures.teacher_clashes, 1);  // Algebra twice in T1 P2
  EXPECT_EQ(figures.sections, 5);         // preps left out, the tutor section counted
  EXPECT_EQ(figures.no_teacher_sections, 1);
  EXPECT_EQ(figures.seats_offered, 1 + 1 + 30 + 30);
  EXPECT_EQ(figures.seats_taken, 2 + 0 + 0 + 1);
  EXPECT_EQ(figures.sections_over_capacity, 1);
}

TEST(ScheduleFiguresTest, ASeatIsTaughtOnlyWhenItsTeacherHasNoOtherEntryThere) {
  RunState state = requesting_board_school();
  ScheduleGrid& grid = state.master_schedule_list;
  // The empty Algebra section moves out of the clash: Math teaches both
  // students; then onto Math's prep, which holds Math's period as well.
  grid.cells[0][1].pop_back();
  grid.append_existing(0, 3, 2);
  ScheduleFigures figures = schedule_figures(state, grid);
  EXPECT_EQ(figures.met_taught, 2);
  EXPECT_EQ(figures.students_complete, 1);
  EXPECT_EQ(figures.taught_seats, 2);
  EXPECT_EQ(figures.teacher_clashes, 0);
  grid.cells[0][0].push_back(1);
  grid.cells[0][1].clear();
  figures = schedule_figures(state, grid);
  EXPECT_EQ(figures.met_taught, 0);
  EXPECT_EQ(figures.teacher_clashes, 1);
  // The prep and the Algebra section beside it are not; Eng's section and the
  // other prep are, and the tutor section needs no teacher.
  EXPECT_EQ(taught_sections(grid),
            (std::vector<bool>{false, false, true, true, false, true, true}));
}

TEST(VersionComparisonTest, NamesEverySectionChangeAndTheStudentsWhoGainedOrLost) {
  const RunState state = requesting_board_school();
  const Version before = make_version(state, state.master_schedule_list, {}, "before");
  ScheduleGrid grid = state.master_schedule_list;
  // The second Algebra section moves to T2 P3, English 9 without a teacher
  // goes to Math (Bo keeps the seat), the tutor section closes, a new
  // Algebra section opens in T3 P1 and the first one is locked where it is.
  grid.cells[0][1].pop_back();
  grid.append_existing(1, 2, 2);
  grid.sections[4].teacher = CellValue("Math");
  grid.cells[2][4].clear();
  grid.append(2, 0, testing::section("60221", "Algebra", "Math"));
  grid.sections[1].students = {0};  // Bo loses Algebra
  const Version after = make_version(state, grid, {{1, ScheduleGrid::cell_number(0, 1)}}, "after");

  const VersionComparison comparison = compare_versions(before, after);
  auto texts = [](const std::vector<SectionChange>& changes) {
    std::vector<std::string> lines;
    for (const auto& change : changes) lines.push_back(change.section + ": " + change.change);
    return lines;
  };
  using Lines = std::vector<std::string>;
  EXPECT_EQ(texts(comparison.moved), Lines{"60221 Algebra, Math: T1 P2 -> T2 P3"});
  EXPECT_EQ(texts(comparison.teacher_changed),
            Lines{"60144 English 9, Math: T2 P1: No Teacher -> Math"});
  EXPECT_EQ(texts(comparison.closed),
            Lines{std::to_string(kAcademicTutorCode) + " " + std::string(kAcademicTutorName) +
                  ", " + std::string(kAcademicTutorTeacher) + ": T3 P5"});
  EXPECT_EQ(texts(comparison.opened), Lines{"60221 Algebra, Math: T3 P1"});
  EXPECT_EQ(texts(comparison.relocked),
            Lines{"60221 Algebra, Math: locked in no cell -> locked in T1 P2"});
  ASSERT_EQ(comparison.students.size(), 1u);
  EXPECT_EQ(comparison.students[0].student, "Bo Kim");
  EXPECT_TRUE(comparison.students[0].gained.empty());
  EXPECT_EQ(comparison.students[0].lost, (std::vector<std::string>{"60221 Algebra"}));
  EXPECT_EQ(comparison.figures_before, before.figures);
  EXPECT_EQ(comparison.figures_after, after.figures);
}

}  // namespace
}  // namespace tessivane
