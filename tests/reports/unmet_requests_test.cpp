// Why a request was not met, decided from the final schedule, on a
// hand-made school where each reason occurs once.
#include "reports/unmet_requests.h"

#include <gtest/gtest.h>

#include "tests/support/records.h"

namespace tessivane {
namespace {

using testing::class_row;
using testing::requests;
using testing::section;
using testing::teacher;

struct Expected {
  int student;
  std::string code;
  std::string reason;
};

// Only the first entries of each list are the student's own; the rest are
// made-up fillers that must never show up as unmet.
RunState every_reason_school() {
  RunState state;
  state.class_list = {class_row("60001", "Open", "y", 2),      class_row("60002", "Full", "y", 1),
                      class_row("60003", "Clash", "y", 5),     class_row("60004", "Never", "", 30),
                      class_row("60005", "Untaught", "y", 30), class_row("60006", "Given Up", "y", 30),
                      class_row("60007", "Lucky", "y", 30),    class_row("60008", "Blocker", "y", 30)};
  state.teacher_list = {teacher("Ada", {"60001", "60002", "60003", "60007", "60008"}),
                        teacher("Bo", {"60006"})};
  state.student_list = {
      requests({"60001", "60001"}),  // 0: a repeated request
      requests({"60002"}),           // 1: its one seat is taken
      requests({"60003"}),           // 2: busy when the free section meets
      requests({"60004"}),           // 3: the class runs in no trimester
      requests({"60005"}),           // 4: nobody teaches it
      requests({"60006"}),           // 5: taught and offered, yet not placed
      requests({"60007"}),           // 6: a free seat in a free period
      requests({"60001"}, 10),       // 7: too few requests to be enrolled
      requests({"69999"}),           // 8: no such class
      requests({"60002", "60008"}),  // 9: met twice
  };
  state.named_request_counts = {2, 1, 1, 1, 1, 1, 1, 1, 1, 2};
  ScheduleGrid& grid = state.master_schedule_list;
  grid.append(0, 0, section("60001", "Open", "Ada", {0}));
  grid.append(0, 1, section("60002", "Full", "Ada", {9}));
  grid.append(0, 2, section("60003", "Clash", "Ada"));
  grid.append(0, 2, section("60008", "Blocker", "Ada", {2}));
  grid.append(1, 0, section("60007", "Lucky", "Ada"));
  grid.append(2, 4, section("60008", "Blocker", "Ada", {9}));
  return state;
}

TEST(UnmetRequestsTest, EachRequestNotMetGetsItsOwnReason) {
  const RunState state = every_reason_school();
  const ScheduleIndex index(state, state.master_schedule_list);
  const std::vector<Expected> expected = {
      {0, "60001", std::string(kRepeatedRequest)},
      {1, "60002", std::string(kAllSectionsFull)},
      {2, "60003", std::string(kBusyPrefix) + "60008 Blocker (T1 P3)"},
      {3, "60004", std::string(kRunsInNoTrimester)},
      {4, "60005", std::string(kNoTeacherTeachesIt)},
      {5, "60006", std::string(kGivenUpInConflictPlacement)},
      {6, "60007", std::string(kNotPlacedByEnrollment)},
      {7, "60001", std::string(kNotEnrolledAtAll)},
      {8, "69999", std::string(kNoClassRow)},
  };
  const auto unmet = unmet_requests(state, index);
  ASSERT_EQ(unmet.size(), expected.size());
  for (std::size_t r = 0; r < expected.size(); ++r) {
    SCOPED_TRACE(expected[r].code);
    EXPECT_EQ(unmet[r].student, expected[r].student);
    EXPECT_EQ(unmet[r].code, expected[r].code);
    EXPECT_EQ(unmet[r].reason, expected[r].reason);
  }
  EXPECT_EQ(unmet[1].course, "Full");
  EXPECT_EQ(unmet[7].course, "");
}

TEST(UnmetRequestsTest, ABlockedStudentHearsOfEveryClassInTheWay) {
  RunState state = every_reason_school();
  ScheduleGrid& grid = state.master_schedule_list;
  // A second Clash section where student 9 already has Blocker, and student
  // 9 in the first cell's Blocker too: both places of Clash are taken.
  grid.append(2, 4, section("60003", "Clash", "Ada"));
  grid.sections[3].students.push_back(9);
  state.student_list[9] = requests({"60003"});
  state.named_request_counts[9] = 1;
  const ScheduleIndex index(state, state.master_schedule_list);
  const auto unmet = unmet_requests(state, index);
  const auto row = std::find_if(unmet.begin(), unmet.end(),
                                [](const UnmetRequest& request) { return request.student == 9; });
  ASSERT_NE(row, unmet.end());
  EXPECT_EQ(row->reason,
            std::string(kBusyPrefix) + "60008 Blocker (T1 P3) or 60008 Blocker (T3 P5)");
}

}  // namespace
}  // namespace tessivane
