/*
 * Tests the happiness scores. schedule_checker_students gives each student 100/15 per request met
 * by an enrolled section of that code, prints the list and returns its mean.
 * schedule_checker_teachers does the same for each code in a teacher's list that is taught in the
 * grid, adding a line for each teacher below 100.
 */
#include "engine/scoring.h"

#include <gtest/gtest.h>

#include <sstream>

#include "model/render.h"
#include "tests/support/records.h"
#include "tests/support/stage_test.h"

namespace tessivane {
namespace {

using testing::requests;
using testing::section;
using testing::teacher;

class ScoringTest : public testing::StageTest {
 protected:
  ScheduleGrid grid_;
};

TEST_F(ScoringTest, StudentCreditsCountEnrollmentsInRequestedCodes) {
  // Student 0 met 14 of 15; student 1 asked for 60144 twice and sits in it
  // once; student 2 asked for the filler, which is met without a section.
  StudentRequests first;
  for (int i = 0; i < 14; ++i) {
    const std::string code = "601" + std::to_string(10 + i);
    // Fourteen distinct codes spread over the grid, each seating student 0; the fifteenth request,
    // 60199, has no section.
    grid_.append(i % 3, i % 5, section(code, "Class", "T", {0}));
    first.push_back(code);
  }
  first.push_back("60199");
  grid_.append(2, 4, section("60144", "English 9", "T", {1}));
  state_.student_list = {first, requests({"60144", "60144"}), requests({"61021"})};
  const double mean = schedule_checker_students(grid_, state_, context_);
  // 14/15, 2/15 and 1/15 of 100: one seat in 60144 meets both of student 1's requests, and the
  // filler 61021 counts as met.
  EXPECT_EQ(
      console_.str(),
      "List of student Happiness: [93.33333333333333, 13.333333333333334, 6.666666666666667]\n");
  EXPECT_EQ(render_real(mean),
            render_real((93.33333333333333 + 13.333333333333334 + 6.666666666666667) / 3));
  // In doubles, halving 193.33333333333333 gives 96.66666666666666.
  EXPECT_EQ(render_real((93.33333333333333 + 100.0) / 2), "96.66666666666666");
}

TEST_F(ScoringTest, ASectionStandingInTwoCellsCreditsTwice) {
  const std::size_t shared = grid_.append(0, 0, section("60144", "English 9", "T", {0}));
  // The same section listed in a second cell counts as two met requests: 2/15.
  grid_.append_existing(1, 0, shared);
  state_.student_list = {requests({"60144"})};
  schedule_checker_students(grid_, state_, context_);
  EXPECT_EQ(console_.str(), "List of student Happiness: [13.333333333333334]\n");
}

TEST_F(ScoringTest, TeacherCreditsCountTaughtCodesAndTheUnscheduledCredit) {
  grid_.append(0, 0, section("60144", "English 9", "Full"));
  grid_.append(0, 1, section("60221", "Algebra", "Full"));
  grid_.append(0, 2, section("50001", "Prep", "Full"));
  grid_.append(1, 0, section("60144", "English 9", "Third"));
  grid_.append(1, 1, section("60145", "English 10", "Twice"));
  state_.teacher_list = {teacher("Full", {"50001", "60144", "60221"}),
                         teacher("Third", {"50002", "60144", "60999"}),
                         teacher("Credit", {"62007", "61007", "60999"}),
                         teacher("Twice", {"60145", "60145", "60999"})};
  const double mean = schedule_checker_teachers(grid_, state_, context_);
  // Full teaches all three codes; Third meets 1 of 3 through 60144; Twice meets 2 of 3, as its one
  // 60145 section counts for both entries; Credit gets one of three with no section.
  EXPECT_EQ(console_.str(),
            "Teacher Sat List: [100.0, 33.33333333333333, 33.33333333333333, 66.66666666666666]\n"
            "Third is not 100% happy, they are 33.33333333333333% happy\n"
            "Credit is not 100% happy, they are 33.33333333333333% happy\n"
            "Twice is not 100% happy, they are 66.66666666666666% happy\n");
  // Summed in list order, the mean comes out as 58.33333333333332 rather than an exact third.
  EXPECT_EQ(render_real(mean), "58.33333333333332");  // added in list order
  // The same list without a line printed, for the improvement's figures.
  const std::string printed = console_.str();
  // teacher_happiness builds the same list without printing, and its average equals the returned
  // mean.
  EXPECT_EQ(average_list_values(teacher_happiness(grid_, state_)), mean);
  EXPECT_EQ(console_.str(), printed);
}

TEST_F(ScoringTest, TutorAndTeacherlessSectionsCreditNobody) {
  grid_.append(0, 0, section("60144", "English 9", "No Teacher"));
  grid_.append(
      0, 0,
      Section{
          CellValue::integer(61023), "Academic Tutor", "A teacher that you will tutor for", {}});
  state_.teacher_list = {teacher("A", {"60144", "61023", "60999"})};
  schedule_checker_teachers(grid_, state_, context_);
  // Neither the No Teacher section nor the tutor section counts for A, so A meets none of its
  // three codes.
  EXPECT_EQ(console_.str(), "Teacher Sat List: [0.0]\nA is not 100% happy, they are 0.0% happy\n");
}

TEST(AverageTest, AddsInListOrder) {
  EXPECT_EQ(average_list_values({90.0, 100.0}), 95.0);
  EXPECT_EQ(render_real(average_list_values({93.33333333333333, 100.0})), "96.66666666666666");
}

}  // namespace
}  // namespace tessivane
