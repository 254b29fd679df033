// The sample-school maker: its files must read back through the program's own
// import as a school the run can schedule, and a seed must always give the
// same bytes, since the committed example is regenerated from one.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>

#include "model/codes.h"
#include "model/import.h"
#include "model/table_reader.h"
#include "tests/support/temp_folder.h"
#include "tools/school_maker.h"

namespace tessivane {
namespace {

// Determinism is checked on all three files, but for a different seed only the teacher and student
// files must differ, so the class catalog may stay the same between seeds of one school size.
TEST(MakeSchoolTest, OneSeedAlwaysGivesTheSameFilesAndAnotherSeedOthers) {
  const SchoolFiles first = make_school(300, 7);
  const SchoolFiles again = make_school(300, 7);
  EXPECT_EQ(first.teacher_data, again.teacher_data);
  EXPECT_EQ(first.class_data, again.class_data);
  EXPECT_EQ(first.student_data, again.student_data);

  const SchoolFiles other = make_school(300, 8);
  EXPECT_NE(first.teacher_data, other.teacher_data);
  EXPECT_NE(first.student_data, other.student_data);
}

TEST(MakeSchoolTest, FilesHaveTheColumnsOfTheSurveyExports) {
  const SchoolFiles files = make_school(300, 7);
  const Table teachers = parse_table(files.teacher_data, kTeacherFile);
  const Table classes = parse_table(files.class_data, kClassFile);
  const Table students = parse_table(files.student_data, kStudentFile);
  EXPECT_EQ(teachers.column_count(), 32u);
  EXPECT_EQ(classes.column_count(), 6u);
  EXPECT_EQ(students.column_count(), 47u);
  EXPECT_EQ(teachers.row_count, static_cast<std::size_t>(files.teacher_count));
  EXPECT_EQ(students.row_count, 300u);

  // A row cut short would leave its last cells missing; these are always answered.
  for (std::size_t r = 0; r < teachers.row_count; ++r) {
    // Column 31 is the last of the 32 teacher columns, so text there shows that each teacher row
    // reached its end.
    EXPECT_TRUE(teachers.columns[31][r].is_text()) << "teacher row " << r;
  }
  for (std::size_t r = 0; r < students.row_count; ++r) {
    EXPECT_FALSE(students.columns[44][r].is_missing()) << "student row " << r;
  }
}

TEST(MakeSchoolTest, ImportYieldsASchoolTheRunCanSchedule) {
  const SchoolFiles files = make_school(300, 7);
  testing::TempFolder folder;
  write_school(files, folder.path());
  std::ostringstream console;
  const ImportedSchool school = import_school(folder.path(), console);
  // An empty console means the import raised no warning about the generated files.
  EXPECT_EQ(console.str(), "");

  std::set<std::string> class_codes;
  for (const ClassRow& row : school.class_list) {
    const std::string code = code_text(row.code);
    class_codes.insert(code);
    const bool offered = row.offered_in(0) || row.offered_in(1) || row.offered_in(2);
    EXPECT_TRUE(offered) << code;
    // Capacity must be exactly zero for codes starting with 5, such as the prep rows, and for no
    // other code; a capacity that is not a number reads as -1 and so counts as nonzero.
    EXPECT_EQ(row.capacity.number().value_or(-1) == 0, code.front() == '5') << code;
  }
  // Each listed code must be present in the generated catalog exactly once.
  for (const char* code :
       {"60910", "60911", "60912", "60920", "60921", "60922", "61021", "61023"}) {
    EXPECT_EQ(class_codes.count(code), 1u) << code;
  }

  ASSERT_EQ(school.teacher_list.size(), static_cast<std::size_t>(files.teacher_count));
  ASSERT_EQ(school.teacher_request_list.size(), school.teacher_list.size());
  for (std::size_t t = 0; t < school.teacher_list.size(); ++t) {
    const TeacherRow& teacher = school.teacher_list[t];
    ASSERT_GE(teacher.codes.size(), 3u) << teacher.name.as_text();
    // Each teacher's first code must begin with 5, which the check above ties to zero capacity,
    // and every code a teacher lists must be in the catalog.
    EXPECT_EQ(teacher.codes.front().front(), '5') << teacher.name.as_text();
    for (const std::string& code : teacher.codes) EXPECT_EQ(class_codes.count(code), 1u) << code;
    ASSERT_FALSE(school.teacher_request_list[t].empty());
    for (const std::string& request : school.teacher_request_list[t]) {
      // The string comparison plus a length of two admits exactly 20, 21, 22, 23 and 24: a 2
      // followed by one character from 0 to 4.
      EXPECT_TRUE(request >= "20" && request <= "24" && request.size() == 2) << request;
    }
  }

  ASSERT_EQ(school.student_list.size(), 300u);
  std::size_t complete = 0, short_lists = 0, long_lists = 0;
  for (const StudentRequests& requests : school.student_list) {
    EXPECT_GE(requests.size(), 12u);
    EXPECT_LE(requests.size(), 17u);
    complete += requests.size() == 15;
    short_lists += requests.size() < 15;
    long_lists += requests.size() > 15;
    for (const std::string& code : requests) EXPECT_EQ(class_codes.count(code), 1u) << code;
  }
  // At least 270 of the 300 lists, that is 90 percent, must hold exactly fifteen codes, and both
  // shorter and longer lists must occur.
  EXPECT_GE(complete, 270u);
  EXPECT_GT(short_lists, 0u);
  EXPECT_GT(long_lists, 0u);
}

TEST(MakeSchoolTest, StaffAndCatalogGrowWithTheSchool) {
  const SchoolFiles small = make_school(300, 3);
  const SchoolFiles large = make_school(3000, 3);
  // About one teacher per twelve students; a few more when the requests need them.
  EXPECT_GE(small.teacher_count, 25);
  EXPECT_LE(small.teacher_count, 28);
  EXPECT_GE(large.teacher_count, 250);
  EXPECT_LE(large.teacher_count, 275);
  // The catalog must more than triple when the school grows tenfold, while the small school stays
  // under 80 classes.
  EXPECT_LT(small.class_count, 80);
  EXPECT_GT(large.class_count, 3 * small.class_count);
}

}  // namespace
}  // namespace tessivane
