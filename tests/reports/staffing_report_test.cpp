// The staffing report on the board school: a section without a teacher, a
// teacher due in two sections at once, departments and free teachers.
#include "reports/staffing_report.h"

#include <gtest/gtest.h>

#include "reports/export_tables.h"
#include "tests/support/report_schools.h"

namespace tessivane {
namespace {

using testing::requesting_board_school;

TEST(StaffingReport, CountsWhatEachCourseNeedsAndWhoCouldTeachIt) {
  const RunState state = requesting_board_school();
  const StaffingReport report = staffing_report(state, state.master_schedule_list);
  ASSERT_EQ(report.rows.size(), 2u);
  const StaffingRow& english = report.rows[0];
  EXPECT_EQ(english.department, "601 English");
  EXPECT_EQ(english.code, "60144");
  EXPECT_EQ(english.real_requests, 1);
  EXPECT_EQ(english.taught_seats, 0);
  EXPECT_EQ(english.seats_needing_teacher, 1);
  EXPECT_EQ(english.sections_needing_teacher, 1);
  EXPECT_EQ(english.their_cells, std::vector<std::string>{"T2 P1"});
  EXPECT_EQ(english.unmet_requests, 0);
  // English 9 runs in T1, where Eng has nothing yet.
  EXPECT_EQ(english.teachers_with_free_cell, std::vector<std::string>{"Eng"});

  // Math is due in both Algebra sections of T1 P2: the fuller keeps Math,
  // the empty one needs a teacher; while both stand, neither is taught.
  const StaffingRow& algebra = report.rows[1];
  EXPECT_EQ(algebra.department, "602 Mathematics");
  EXPECT_EQ(algebra.real_requests, 2);
  EXPECT_EQ(algebra.taught_seats, 0);
  EXPECT_EQ(algebra.seats_needing_teacher, 2);
  EXPECT_EQ(algebra.sections_needing_teacher, 1);
  EXPECT_EQ(algebra.their_cells, std::vector<std::string>{"T1 P2"});
  EXPECT_EQ(algebra.teachers_with_free_cell, std::vector<std::string>{"Math"});

  ASSERT_EQ(report.departments.size(), 2u);
  EXPECT_EQ(report.departments[1].department, "602 Mathematics");
  EXPECT_EQ(report.departments[1].teacher_periods_short, 1);
  EXPECT_EQ(full_time_text(report.departments[1].full_time_teachers()), "0.1");
  EXPECT_EQ(report.largest_shortfalls(1).front().code, "60221");  // more seats short

  const TextTable table = staffing_table(report);
  EXPECT_EQ(table.rows[1], (std::vector<std::string>{"602 Mathematics", "60221", "Algebra", "2",
                                                     "0", "2", "1", "T1 P2", "0", "Math"}));
}

TEST(StaffingReport, FullTimeTeachersAreShownWithOneDecimal) {
  for (const auto& [periods, text] : std::vector<std::pair<int, std::string>>{
           {0, "0.0"}, {1, "0.1"}, {6, "0.4"}, {15, "1.0"}, {40, "2.7"}, {68, "4.5"}}) {
    EXPECT_EQ(full_time_text(DepartmentShortfall{"", periods}.full_time_teachers()), text)
        << periods;
  }
}

}  // namespace
}  // namespace tessivane
