// The OneRoster bundle of the 3,000-student sample school after the
// improvement stage, read back by the validator: it must pass, hold exactly
// the schedule's sections, teachers, students and seats, and a second export
// of the same schedule must give the same identifiers. Skipped where the
// sample schools are not present.
#include "reports/schedule_report.h"

#include <gtest/gtest.h>

#include <set>

#include "improvement/improvement.h"
#include "model/codes.h"
#include "model/render.h"
#include "reports/improved_schedule_files.h"
#include "reports/oneroster.h"
#include "reports/the_code.h"
#include "tests/support/oneroster_validator.h"
#include "tests/support/quiet_run.h"
#include "tests/support/temp_folder.h"

namespace tessivane {
namespace {

const std::filesystem::path kSchool = std::filesystem::path(TESSIVANE_SHARED_SCHOOLS) / "s3000";

RunState improved_school(const std::filesystem::path& folder) {
  const RunState state = testing::quiet_run(folder, 1);
  return improved_run_state(state, improve_schedule(state));
}

std::set<std::string> ids_of(const testing::RosterBundle& bundle) {
  std::set<std::string> ids;
  for (const char* file : {"orgs.csv", "academicSessions.csv", "courses.csv", "classes.csv",
                           "users.csv", "enrollments.csv"}) {
    for (const auto& record : bundle.records(file))
      ids.insert(file + (":" + record.at("sourcedId")));
  }
  return ids;
}

TEST(OneRosterSchoolTest, TheImprovedSampleSchoolPassesWithItsOwnCounts) {
  if (!std::filesystem::exists(kSchool / "Teacher_Data.csv")) GTEST_SKIP() << kSchool;
  testing::TempFolder folder;
  for (const char* file : {"Teacher_Data.csv", "Class_Data.csv", "Student_Data.csv"})
    std::filesystem::copy_file(kSchool / file, folder.path() / file);
  const RunState state = improved_school(folder.path());
  const RosterSettings settings{"Sample High", trimesters_of_year(2026)};
  const std::string zip =
      zip_archive(oneroster_bundle(make_schedule_report(state).roster, settings).files);
  const auto bundle = testing::read_oneroster_bundle(zip);
  ASSERT_TRUE(bundle.problems.empty()) << ::testing::PrintToString(bundle.problems);

  const ScheduleGrid& grid = final_grid(state);
  std::set<std::size_t> sections;
  std::size_t seats = 0;
  grid.for_each_placement([&](int, int, std::size_t s) {
    if (is_prep_code(code_text(grid.sections[s].code)) || !sections.insert(s).second) return;
    seats +=
        std::set<int>(grid.sections[s].students.begin(), grid.sections[s].students.end()).size();
  });
  EXPECT_EQ(bundle.count("classes.csv"), sections.size());
  EXPECT_EQ(bundle.count("users.csv", "role", "teacher"), state.teacher_list.size());
  EXPECT_EQ(bundle.count("users.csv", "role", "student"), state.student_list.size());
  EXPECT_EQ(bundle.count("enrollments.csv", "role", "student"), seats);
  std::set<std::string> teachers;
  for (const auto& teacher : state.teacher_list) teachers.insert(plain_form(teacher.name));
  std::size_t taught = 0;
  for (std::size_t s : sections) taught += teachers.contains(plain_form(grid.sections[s].teacher));
  EXPECT_EQ(bundle.count("enrollments.csv", "role", "teacher"), taught);

  // A second export of the same schedule, from a new report.
  const auto again = testing::read_oneroster_bundle(
      zip_archive(oneroster_bundle(make_schedule_report(state).roster, settings).files));
  EXPECT_EQ(ids_of(again), ids_of(bundle));
}

}  // namespace
}  // namespace tessivane
