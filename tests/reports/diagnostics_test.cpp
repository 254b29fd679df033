/*
 * Checks the console and window output of the run's diagnostics: the counts of students and
 * teachers booked twice in one grid slot, and the list of unmet class requests. The fixture gives
 * each test an empty RunState, a console captured in a string stream, a scripted random source and
 * a window that records every failure box. Each test fills only the state it needs, calls the
 * report functions and compares the exact text.
 */
#include "reports/diagnostics.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tests/support/recording_window.h"
#include "tests/support/records.h"
#include "tests/support/scripted_random.h"

namespace tessivane {
namespace {

using testing::class_row;
using testing::section;
using testing::teacher;

class DiagnosticsTest : public ::testing::Test {
 protected:
  std::ostringstream console_;
  testing::ScriptedRandom random_;
  testing::RecordingWindow window_;
  ProgressCounter progress_;
  // Declared after the members it refers to, because members are built in declaration order; the
  // same holds for context_.
  RunEnvironment environment_{".", console_, random_, window_, progress_};
  StageContext context_{console_, random_};
  RunState state_;
};

// A count of 0 still prints both lines and an empty name list, and uses the plural "students".
TEST_F(DiagnosticsTest, NobodyDoubleBookedStillPrintsTheCounts) {
  state_.student_list = {{}, {}};
  state_.student_names = {CellValue("Ann"), CellValue("Bob")};
  state_.teacher_list = {teacher("T", {"60144"})};
  state_.master_schedule_list.append(0, 0, section("60144", "English 9", "T", {0, 1}));
  double_scheduled_students(state_, context_);
  double_scheduled_teachers(state_, context_);
  EXPECT_EQ(console_.str(),
            "There are 0 students in too many classes in the same period.\n"
            "They are: []\n"
            "There are 0 teachers teaching multiple classes in the same period.\n");
}

// Student 1 sits in English 9 and the tutor section in slot (0, 0) and again in slot (1, 0), and
// teacher T has two sections in each of those slots, yet each is counted once. Student 2 and
// teacher U have one section per slot, in different slots, so neither counts. The apostrophe makes
// the name print in double quotes.
TEST_F(DiagnosticsTest, StudentsAndTeachersInTwoPlacesAtOnceAreCountedOnce) {
  state_.student_list = {{}, {}, {}};
  state_.student_names = {CellValue("Ann"), CellValue("O'Brien"), CellValue("Cy")};
  state_.teacher_list = {teacher("T", {"60144"}), teacher("U", {"60221"})};
  ScheduleGrid& grid = state_.master_schedule_list;
  for (int t = 0; t < 2; ++t) {
    grid.append(t, 0, section("60144", "English 9", "T", {0, 1}));
    grid.append(t, 0, section("60145", "English 10", "T", {}));
    grid.append(
        t, 0,
        Section{
            CellValue::integer(61023), "Academic Tutor", "A teacher that you will tutor for", {1}});
  }
  grid.append(0, 1, section("60221", "Algebra", "U", {2}));
  grid.append(1, 1, section("60222", "Geometry", "U", {2}));
  double_scheduled_students(state_, context_);
  double_scheduled_teachers(state_, context_);
  EXPECT_EQ(console_.str(),
            "There are 1 student in too many classes in the same period.\n"
            "They are: [\"O'Brien\"]\n"
            "There are 1 teacher teaching multiple classes in the same period.\n");
}

// The console order is a stable ascending sort by count, reversed, so 60102 and 60999, tied at 1,
// print as 60999 then 60102. The box gets one line per matching class row: the duplicated 60104
// row gives two lines, and 60999, with no class row, gives none.
TEST_F(DiagnosticsTest, TheBoxReadsCountsAscendingAndTheConsoleDescending) {
  state_.class_list = {class_row("60101", "Art", "y", 30), class_row("60102", "Band", "y", 30),
                       class_row("60103", "Choir", "y", 30), class_row("60104", "Drama", "y", 30),
                       class_row("60104", "Drama", "y", 30)};
  state_.list_of_failures = {{"60101", 3, {1, 2, 3}},
                             {"60102", 1, {4}},
                             {"60103", 3, {5, 6, 7}},
                             {"60104", 2, {8, 9}},
                             {"60999", 1, {0}}};
  print_failures(state_, environment_);
  ASSERT_EQ(window_.failure_boxes.size(), 1u);
  // Each line goes in at the top, so the box reads the list bottom to top.
  EXPECT_EQ(window_.failure_boxes[0],
            (std::vector<std::string>{"60103 Choir has 3 students who did not get this class.\n",
                                      "60101 Art has 3 students who did not get this class.\n",
                                      "60104 Drama has 2 students who did not get this class.\n",
                                      "60104 Drama has 2 students who did not get this class.\n",
                                      "60102 Band has 1 student who did not get this class.\n"}));
  EXPECT_EQ(console_.str(),
            "The List_of_Failures list [['60103', 3, 5, 6, 7], ['60101', 3, 1, 2, 3], ['60104', 2, "
            "8, 9], "
            "['60999', 1, 0], ['60102', 1, 4]]\n");
}

// An empty failure list opens no box but still prints the empty list on the console.
TEST_F(DiagnosticsTest, NoFailuresMakeNoBox) {
  print_failures(state_, environment_);
  EXPECT_TRUE(window_.failure_boxes.empty());
  EXPECT_EQ(console_.str(), "The List_of_Failures list []\n");
}

}  // namespace
}  // namespace tessivane
