// The schedule report of a finished run: the board, the dropped requests
// and, on a whole run, the promise that the unmet rows are exactly the real
// requests the students were not enrolled in.
#include "reports/schedule_report.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "engine/cleaning.h"
#include "model/codes.h"
#include "model/render.h"
#include "reports/the_code.h"
#include "tests/support/quiet_run.h"
#include "tests/support/records.h"
#include "tests/support/report_schools.h"
#include "tests/support/stage_test.h"
#include "tests/support/temp_folder.h"
#include "tools/school_maker.h"

namespace tessivane {
namespace {

using testing::class_row;
using testing::requests;
using testing::section;
using testing::teacher;

std::vector<std::string> labels(const std::vector<BoardRow>& board) {
  std::vector<std::string> found;
  for (const auto& row : board) found.push_back(row.label);
  return found;
}

TEST(MasterBoardTest, TeachersStandUnderTheirDepartmentWithPrepsClashesAndPooledRows) {
  const RunState state = testing::board_school();
  const ScheduleIndex index(state, final_grid(state));
  const auto board = master_board(state, index);
  EXPECT_EQ(labels(board), (std::vector<std::string>{"601 English", "Eng", "602 Mathematics",
                                                     "Math", "Other teachers", "Preps Only",
                                                     "Needs a teacher", "Academic Tutor"}));
  const BoardRow& math = board[3];
  ASSERT_EQ(math.cells[0].size(), 1u);
  EXPECT_EQ(math.cells[0][0].seats, "prep");
  ASSERT_EQ(math.cells[1].size(), 2u);
  EXPECT_EQ(math.cells[1][0].seats, "2/20 seats");
  EXPECT_TRUE(math.clashes(1));
  EXPECT_FALSE(math.clashes(0));
  EXPECT_EQ(board[6].cells[5].size(), 1u);
  EXPECT_EQ(board[7].cells[14].size(), 1u);
  EXPECT_EQ(board[7].cells[14][0].course, "Academic Tutor");
}

// Teachers of the teacher file the run gave no class, the dismissed ones
// too, stand among the other teachers and have a timetable page, each named
// as having no classes.
TEST(MasterBoardTest, TeachersWithoutClassesAreShownAsHavingNone) {
  RunState state = testing::board_school();
  state.teacher_file_names = {"Math", "Dismissed Dee", "Eng", "Preps Only"};
  state.teacher_list.push_back(state.teacher_list.front());
  state.teacher_list.back().name = CellValue("Kept Kim");
  const ScheduleIndex index(state, final_grid(state));
  EXPECT_EQ(
      labels(master_board(state, index)),
      (std::vector<std::string>{"601 English", "Eng", "602 Mathematics", "Math", "Other teachers",
                                "Preps Only", "Kept Kim (no classes)", "Dismissed Dee (no classes)",
                                "Needs a teacher", "Academic Tutor"}));
  std::vector<std::string> owners;
  for (const auto& timetable : teacher_timetables(state, index)) owners.push_back(timetable.owner);
  EXPECT_EQ(owners.back(), "Dismissed Dee (no classes)");
  EXPECT_NE(std::find(owners.begin(), owners.end(), "Kept Kim (no classes)"), owners.end());
  EXPECT_NE(std::find(owners.begin(), owners.end(), "Math"), owners.end());
}

class DroppedRequestsTest : public testing::StageTest {};

TEST_F(DroppedRequestsTest, CleaningRecordsSmallClassesAndCutListsWithoutChangingThem) {
  state_.class_list = {class_row("60100", "Tiny Elective", "y", 30),
                       class_row("60101", "Core", "y", 10)};
  std::vector<std::string> long_list = requests({"60100"}, 16);
  long_list.push_back("60101");
  state_.student_list = {long_list, requests({"60100", "60101"})};
  state_.student_names = {CellValue("Long List"), CellValue("Short")};
  state_.student_list[1].resize(14);
  remove_classes(state_);
  purge_classes(state_);
  student_error_fixer(state_, context_);

  const auto rows = dropped_rows(state_);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].student, "Long List");
  EXPECT_EQ(rows[0].code, "60100");
  EXPECT_EQ(rows[0].course, "Tiny Elective");
  EXPECT_EQ(rows[0].reason, "small class: 2 requests for 30 seats");
  EXPECT_EQ(rows[1].student, "Short");
  EXPECT_EQ(rows[2].student, "Long List");
  EXPECT_EQ(rows[2].code, "60101");
  EXPECT_EQ(rows[2].reason, "list cut at 15 requests");
  EXPECT_EQ(state_.named_request_counts, (std::vector<std::size_t>{15, 13}));
  EXPECT_EQ(state_.student_list[1].size(), 15u);
}

// Every (student, code) pair counted: in the unmet rows, and in the
// enrollment's own failure records restricted to the codes the student
// named, which the run keeps for the chosen schedule. The enrollment keeps
// no record for the study-hall filler code, so a student's own request for
// it is checked against the timetable instead.
using PairCounts = std::map<std::pair<std::string, std::string>, int>;

TEST(UnmetRowsTest, AreExactlyTheRealRequestsTheStudentsDidNotGet) {
  testing::TempFolder folder;
  write_school(make_school(150, 15), folder.path());
  const RunState state = testing::quiet_run(folder.path(), 3);
  const ScheduleReport report = make_schedule_report(state);

  PairCounts unmet;
  for (const auto& row : report.unmet) {
    if (row.code != kFillerCode) {
      ++unmet[{row.student, row.code}];
      continue;
    }
    for (const auto& timetable : report.student_timetables) {
      if (timetable.owner != row.student) continue;
      for (const auto& cell : timetable.cells) {
        for (const auto& entry : cell) EXPECT_NE(entry.code, kFillerCode) << row.student;
      }
    }
  }
  PairCounts failed;
  for (const auto& failure : state.list_of_failures) {
    for (int student : failure.students) {
      const auto& list = state.student_list[student];
      const auto named_end =
          list.begin() + static_cast<std::ptrdiff_t>(state.named_request_counts[student]);
      if (std::find(list.begin(), named_end, failure.code) == named_end) continue;
      ++failed[{plain_form(state.student_names[student]), failure.code}];
    }
  }
  EXPECT_FALSE(failed.empty());
  EXPECT_EQ(unmet, failed);
  std::size_t enrollments = 0;
  for (const auto& timetable : report.student_timetables) {
    for (const auto& cell : timetable.cells) enrollments += cell.size();
  }
  EXPECT_GT(enrollments, 150u * 10);
}

}  // namespace
}  // namespace tessivane
