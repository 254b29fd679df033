/*
 * Tests the cleaning stages on a shared StageTest state, which supplies state_, context_, a
 * scripted random_ source and a console_ stream. remove_classes picks the small classes, and
 * purge_classes then strips their codes from the teacher and student lists. student_error_fixer
 * tops short request lists up from a filler pool using the scripted draws and cuts long lists.
 * student_error_checker flags students whose lists are still wrong. teacher_firer dismisses
 * teachers none of whose codes any student requested. check_class_capacities is also checked in
 * its one-argument form.
 */
#include "engine/cleaning.h"

#include <gtest/gtest.h>

#include <sstream>

#include "model/input_error.h"
#include "model/render.h"
#include "tests/support/records.h"
#include "tests/support/stage_test.h"

namespace tessivane {
namespace {

using testing::class_row;
using testing::requests;
using testing::teacher;

class CleaningTest : public testing::StageTest {};

// With 30 seats a tenth is 3. 60144 has 2 requests, fewer than 3, so it is small. 60145 has 3, one
// from the first student and two from the second, so it is not. The prep and the four filler-like
// codes have no requests, yet they are not listed as small.
TEST_F(CleaningTest, SmallClassesAreThoseWithFewerRequestsThanATenthOfTheirCapacity) {
  state_.class_list = {
      class_row("60144", "Two", "y", 30),      class_row("60145", "Three", "y", 30),
      class_row("50001", "Prep", "y", 0),      class_row("60910", "Off roll", "y", 30),
      class_row("60920", "Off roll", "y", 30), class_row("61021", "Filler", "y", 30),
      class_row("60941", "All day", "y", 30)};
  state_.student_list = {{"60144", "60144", "60145"}, {"60145", "60145"}};
  state_.teacher_list = {teacher("T", {"50001", "60144", "60145"})};
  remove_classes(state_);
  ASSERT_EQ(state_.small_classes.size(), 1u);
  EXPECT_EQ(plain_form(state_.small_classes[0]), "60144");

  // Every copy of 60144 leaves the teacher's codes and each student's list, but all seven class
  // rows stay.
  purge_classes(state_);
  EXPECT_EQ(state_.teacher_list[0].codes, (std::vector<std::string>{"50001", "60145"}));
  EXPECT_EQ(state_.student_list, (std::vector<StudentRequests>{{"60145"}, {"60145", "60145"}}));
  EXPECT_EQ(state_.class_list.size(), 7u);
}

// The expected values fix the order of the ten pool entries: index 0 is 60910, index 5 is 60922,
// and indices 6 to 9 are 61021. Codes a student already holds are taken out of that student's
// pool, and each drawn entry is removed before the next draw. Trace for the third student: the
// script gives 0, then 6, 6, 6, 5. That yields 60910 first, then 61021 four times.
TEST_F(CleaningTest, RepairDrawsFillersWithoutRepeatsAndCutsLongLists) {
  state_.student_list = {
      requests({"60910"}, 14),  // one draw from the nine other pool entries
      requests({"61021"}, 14),  // the four "61021" are gone: six codes left
      requests({}, 10),         // five draws from the full pool
      requests({"60144"}, 17),  // cut to its first 15
      requests({}, 15),
  };
  random_.script({8, 5, 0, 6, 6, 6, 5});
  student_error_fixer(state_, context_);

  EXPECT_EQ(state_.student_list[0].back(), "61021");  // pool without 60910: index 8
  EXPECT_EQ(state_.student_list[1].back(), "60922");
  const StudentRequests added(state_.student_list[2].begin() + 10, state_.student_list[2].end());
  EXPECT_EQ(added, (StudentRequests{"60910", "61021", "61021", "61021", "61021"}));
  EXPECT_EQ(state_.student_list[3], requests({"60144"}, 15));
  // Each pair is the inclusive index range of one draw. The first student draws from 9 entries and
  // the second from 6, so their ranges end at 8 and 5. The third student's five draws shrink from
  // 10 entries down to 6. The fourth and fifth students draw nothing, so seven draws in all.
  const std::vector<std::pair<std::int64_t, std::int64_t>> ranges = {{0, 8}, {0, 5}, {0, 9}, {0, 8},
                                                                     {0, 7}, {0, 6}, {0, 5}};
  EXPECT_EQ(random_.draws(), ranges);
  // Filling every short list without running out of pool prints nothing.
  EXPECT_EQ(console_.str(), "");
}

// Four requests leave 11 missing, but the pool holds only 10 entries. The fixer warns and appends
// the whole pool, giving 14, which is still one short of 15. student_error_checker then flags
// index 0.
TEST_F(CleaningTest, AStudentMissingMoreThanThePoolHoldsIsWarnedAndGetsThePool) {
  state_.student_list = {requests({}, 4)};
  student_error_fixer(state_, context_);
  EXPECT_EQ(console_.str(),
            "UH-OH, this student is going to be trouble\nThey are missing 11 classes\n");
  EXPECT_EQ(state_.student_list[0].size(), 14u);

  std::vector<int> flagged;
  student_error_checker(state_, flagged, context_);
  EXPECT_EQ(flagged, (std::vector<int>{0}));
  EXPECT_NE(console_.str().find("\n\n1 students have too many/too little classes\n"),
            std::string::npos);
}

// Prep Only teaches only 50 codes and nobody requested any of them, so it is printed and removed.
// The entry at the same index in teacher_request_list ("20") goes too, which keeps the two lists
// aligned. Needed and Filler stay because 60144 and 61021 were requested.
TEST_F(CleaningTest, TeachersWhoseCoursesNobodyRequestedAreDismissed) {
  state_.teacher_list = {teacher("Prep Only", {"50001", "50002", "50003"}),
                         teacher("Needed", {"50004", "60144", "60999"}),
                         teacher("Filler", {"50005", "61021", "60998"})};
  state_.teacher_request_list = {{"20"}, {"21"}, {"22"}};
  state_.student_list = {{"60144"}, {"61021"}};
  teacher_firer(state_, context_);
  EXPECT_EQ(console_.str(),
            "['Prep Only', 0, '50001', '50002', '50003']\n"
            "\n1 teacher are not teaching classes that students have requested\n");
  EXPECT_EQ(plain_form(list_value(state_.teacher_list)),
            "[['Needed', 0, '50004', '60144', '60999'], ['Filler', 0, '50005', '61021', '60998']]");
  EXPECT_EQ(state_.teacher_request_list, (std::vector<TeacherRequestCodes>{{"21"}, {"22"}}));

  // The second pass finds no one. The expected text uses "teachers" for zero but "teacher" for
  // one.
  console_.str("");
  teacher_firer(state_, context_);
  EXPECT_EQ(console_.str(), "\n0 teachers are not teaching classes that students have requested\n");
}

// Unlike the two-argument form, this call reports a text capacity exactly as it reports a missing
// one. ADD_FAILURE marks any case that does not throw.
TEST_F(CleaningTest, ClassesWithoutAUsableCapacityStopTheRun) {
  struct Case {
    ClassRow row;
    std::string message;
  };
  ClassRow text_capacity = class_row("60144", "English 9", "y", 30);
  text_capacity.capacity = CellValue("thirty");
  ClassRow missing_capacity = class_row("60144", "English 9", "y", 30);
  missing_capacity.capacity = CellValue::missing();
  const std::vector<Case> cases = {
      {text_capacity, "Class_Data.csv: class 60144 English 9 has no capacity"},
      {missing_capacity, "Class_Data.csv: class 60144 English 9 has no capacity"},
      {class_row("60144", "English 9", "y", 0),
       "Class_Data.csv: class 60144 English 9 has capacity 0; only preps (codes beginning with 5) "
       "may have no seats"},
      {class_row("60144", "English 9", "y", 1e-300),
       "Class_Data.csv: class 60144 English 9 has capacity 1e-300; a class needs at least one seat"},
      {class_row("60144", "English 9", "y", -5),
       "Class_Data.csv: class 60144 English 9 has capacity -5.0; a class needs at least one seat"},
  };
  for (const auto& c : cases) {
    try {
      check_class_capacities({class_row("50001", "Prep", "y", 0), c.row});
      ADD_FAILURE() << c.message;
    } catch (const InputError& error) {
      EXPECT_EQ(error.what(), c.message);
    }
  }
}

}  // namespace
}  // namespace tessivane
