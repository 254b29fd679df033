// Why a request was not met, decided from the final schedule, on a
// hand-made school where each reason occurs once.
#include "reports/unmet_requests.h"

#include <gtest/gtest.h>

#include "tests/support/report_schools.h"

namespace tessivane {
namespace {

using testing::every_reason_school;
using testing::requests;
using testing::section;

struct Expected {
  int student;
  std::string code;
  std::string reason;
};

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
  EXPECT_EQ(unmet[8].course, "");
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
