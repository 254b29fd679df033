/*
 * Tests add_students, which enrolls each student of state_.student_list into sections of grid_ for
 * the codes they request. For each request it gathers the sections of that code that sit in cells
 * where the student is free and that still have room, then draws one through the random source.
 * When no section qualifies it records a failure. A list of fourteen codes is rejected with a
 * message. It returns slot credits per student, which must match slot_credits walking the finished
 * grid.
 */
#include "engine/enrollment.h"

#include <gtest/gtest.h>

#include <sstream>

#include "model/render.h"
#include "tests/support/records.h"
#include "tests/support/stage_test.h"

namespace tessivane {
namespace {

using testing::class_row;
using testing::requests;
using testing::section;

using Draws = std::vector<std::pair<std::int64_t, std::int64_t>>;

class EnrollmentTest : public testing::StageTest {
 protected:
  ScheduleGrid grid_;
};

TEST_F(EnrollmentTest, AShortListIsTerminatedFifteenTimesAndNeverEnrolled) {
  state_.class_list = {class_row("60144", "English 9", "y", 30)};
  grid_.append(0, 0, section("60144", "English 9", "A"));
  state_.student_list = {requests({"60144"}, 14)};
  add_students(grid_, state_, context_);
  std::string expected;
  for (int i = 0; i < 15; ++i)
    expected += "This student has requested too little classes, and so they shall be terminated.\n";
  EXPECT_EQ(console_.str(), expected);
  EXPECT_TRUE(grid_.sections[0].students.empty());
  // A rejected student adds nothing to the failure list either.
  EXPECT_TRUE(state_.list_of_failures.empty());
}

TEST_F(EnrollmentTest, AFullSectionRefusesTheThirtyFirstStudent) {
  state_.class_list = {class_row("60144", "English 9", "y", 30)};
  grid_.append(0, 0, section("60144", "English 9", "A"));
  // Thirty-one requests against a capacity of 30: students 0 to 29 fill the section, leaving
  // student 30.
  for (int s = 0; s < 31; ++s) state_.student_list.push_back(requests({"60144"}));
  add_students(grid_, state_, context_);
  EXPECT_EQ(grid_.sections[0].students.size(), 30u);
  // The made-up codes fail for everyone; 60144 fails for student 30 alone.
  const auto& failures = state_.list_of_failures;
  ASSERT_FALSE(failures.empty());
  // A failure record reads code, count, then the failing student indexes; 60144 heads the list as
  // it is the first request.
  EXPECT_EQ(plain_form(failures.front().to_value()), "['60144', 1, 30]");
}

TEST_F(EnrollmentTest, FailuresAreRecordedByPositionThenStudentAndTheFillerLeavesNoTrace) {
  state_.student_list = {{"60101", "60102", "61021", "60101", "60101", "60101", "60101", "60101",
                          "60101", "60101", "60101", "60101", "60101", "60101", "60101"},
                         {"60102", "60101", "61021", "60101", "60101", "60101", "60101", "60101",
                          "60101", "60101", "60101", "60101", "60101", "60101", "60101"}};
  // No class rows or sections exist, so every request fails without a draw, except the filler
  // 61021, which leaves no record.
  add_students(grid_, state_, context_);
  ASSERT_EQ(state_.list_of_failures.size(), 2u);
  // 60101 fills positions 0 and 3–14 for student 0 and positions 1 and 3–14 for student 1, 26
  // failures in all; ordered by position then student, the indexes read 0, 1 thirteen times.
  EXPECT_EQ(
      plain_form(state_.list_of_failures[0].to_value()), "['60101', 26" + [] {
        std::string pairs;
        for (int i = 0; i < 13; ++i) pairs += ", 0, 1";
        return pairs;
      }() + "]");
  // 60102 fails for student 1 at position 0 before student 0 at position 1, hence 1, 0.
  EXPECT_EQ(plain_form(state_.list_of_failures[1].to_value()), "['60102', 2, 1, 0]");
  EXPECT_TRUE(random_.draws().empty());
}

TEST_F(EnrollmentTest, TheDrawIsAmongSectionsInCellsWhereTheStudentIsFree) {
  state_.class_list = {class_row("60144", "English 9", "y", 30),
                       class_row("60221", "Algebra", "y", 30)};
  // Sections 0 to 3 in grid order: Algebra and English A share period 0, and the other two English
  // sections sit in periods 1 and 2.
  grid_.append(0, 0, section("60221", "Algebra", "B"));
  grid_.append(0, 0, section("60144", "English 9", "A"));
  grid_.append(0, 1, section("60144", "English 9", "A"));
  grid_.append(0, 2, section("60144", "English 9", "C"));
  state_.student_list = {requests({"60221", "60144"})};
  random_.script({0, 1});
  add_students(grid_, state_, context_);
  // Algebra in period 1 makes the student busy there: English is drawn
  // between periods 2 and 3.
  EXPECT_EQ(random_.draws(), (Draws{{0, 0}, {0, 1}}));
  EXPECT_EQ(grid_.sections[3].students, (std::vector<int>{0}));
}

TEST_F(EnrollmentTest, AStudentNamedByACodeOrTeacherTextIsBusyThere) {
  state_.class_list = {class_row("60144", "English 9", "y", 30)};
  grid_.append(0, 0, section("60144", "English 9", "1"));
  grid_.append(0, 1, section("60144", "English 9", "A"));
  state_.student_list = {requests({"60144"}), requests({"60144"})};
  add_students(grid_, state_, context_);
  EXPECT_EQ(grid_.sections[0].students, (std::vector<int>{0}));
  EXPECT_EQ(grid_.sections[1].students, (std::vector<int>{1}));
  // Section 0's teacher text "1" makes student 1 count as busy in trimester 0, period 0, so
  // student 1 was placed in section 1 instead.
  EXPECT_FALSE(check_student_avalibility(grid_, 0, 0, 1));
  EXPECT_TRUE(check_student_avalibility(grid_, 0, 2, 1));
}

TEST_F(EnrollmentTest, ASharedSectionMakesTheStudentBusyInBothCells) {
  state_.class_list = {class_row("60144", "English 9", "y", 30),
                       class_row("60221", "Algebra", "y", 30)};
  // append returns the new section's index, and append_existing lists that same index in a second
  // cell.
  const std::size_t shared = grid_.append(0, 0, section("60144", "English 9", "A"));
  grid_.append_existing(2, 4, shared);
  grid_.append(2, 4, section("60221", "Algebra", "B"));
  state_.student_list = {requests({"60144", "60221"})};
  random_.script({0});
  add_students(grid_, state_, context_);
  EXPECT_EQ(grid_.sections[shared].students, (std::vector<int>{0}));
  EXPECT_TRUE(grid_.sections[1].students.empty());
  // Once in the shared section the student is busy at (2, 4), so Algebra B there clashes and 60221
  // fails for student 0.
  EXPECT_EQ(plain_form(state_.list_of_failures.front().to_value()), "['60221', 1, 0]");
}

TEST_F(EnrollmentTest, ACodeOnTwoClassRowsOffersASectionOncePerRowThatStillAdmitsIt) {
  // Rows of capacity 9 and 1: an empty section is two options, a section
  // holding one student is one, and at nine it is full.
  state_.class_list = {class_row("60144", "English 9", "y", 9),
                       class_row("60144", "English 9", "y", 1)};
  grid_.append(0, 0, section("60144", "English 9", "A"));
  grid_.append(0, 1, section("60144", "English 9", "B"));
  for (int s = 0; s < 19; ++s) state_.student_list.push_back(requests({"60144"}));
  // Options in grid order: A, A, B, B; then A, B, B; then A, B; ...
  random_.script({1, 1});
  add_students(grid_, state_, context_);
  const auto draws = random_.draws();
  // Nine plus nine seats fill with eighteen draws; student 18 finds no option, draws nothing and
  // fails.
  ASSERT_EQ(draws.size(), 18u);
  // Four options, and answer 1 is the second A; then A, B, B, where answer 1 gives B.
  EXPECT_EQ(draws[0], (std::pair<std::int64_t, std::int64_t>{0, 3}));
  EXPECT_EQ(draws[1], (std::pair<std::int64_t, std::int64_t>{0, 2}));
  EXPECT_EQ(draws[2], (std::pair<std::int64_t, std::int64_t>{0, 1}));
  EXPECT_EQ(grid_.sections[0].students.size(), 9u);
  EXPECT_EQ(grid_.sections[1].students.size(), 9u);
  EXPECT_EQ(plain_form(state_.list_of_failures.front().to_value()), "['60144', 1, 18]");
}

TEST_F(EnrollmentTest, TheCreditsOfAPassAreThoseOfAWalkOverTheEnrolledGrid) {
  // The rare slots: a teacher written as student 1's index, a section in two
  // cells, a code on two class rows, a code requested twice, the filler
  // with a section of its own, and a student already seated.
  state_.class_list = {
      class_row("60144", "English 9", "yy", 30), class_row("60144", "English 9", "yy", 9),
      class_row("60221", "Algebra", "y", 30), class_row("61021", "Filler", "y", 30)};
  grid_.append(0, 0, section("60144", "English 9", "1"));
  // The fourth argument seats student 2 in this section before enrollment begins.
  const std::size_t shared = grid_.append(0, 1, section("60221", "Algebra", "B", {2}));
  grid_.append_existing(1, 3, shared);
  grid_.append(1, 0, section("60144", "English 9", "C"));
  grid_.append(0, 4, section("61021", "Filler", "D"));
  state_.student_list = {requests({"60144", "60221", "61021"}),
                         requests({"60221", "60144", "60144"}),
                         requests({"61021", "61021", "60221"}), requests({"60221", "60144"})};
  StageContext context{console_, random_};
  // One RequestIndex serves both calls so the two credit tables index students alike.
  const RequestIndex index(state_.student_list);
  const SlotCredits credits = add_students(grid_, state_, context, index);
  const SlotCredits walked = slot_credits(grid_, index);
  for (std::size_t s = 0; s < state_.student_list.size(); ++s)
    EXPECT_EQ(credits.of(s), walked.of(s)) << "student " << s;
  EXPECT_EQ(walked.of(1), 2 + 2 + 2);  // Algebra in two cells, English twice as teacher "1"
}

}  // namespace
}  // namespace tessivane
