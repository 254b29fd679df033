// What the exports call what the surveys leave unnamed. A student, a teacher
// and a course without a name are "Student on row 3", "Teacher on row 3" and
// "Course 61914" in every file of the export, and the "nan" that the run's
// own schedule files print for them reaches none of it.
#include "reports/display_names.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "model/render.h"
#include "reports/export_tables.h"
#include "reports/improved_schedule_files.h"
#include "reports/oneroster.h"
#include "reports/schedule_report.h"
#include "reports/table_exports.h"
#include "tests/support/report_schools.h"
#include "tests/support/unnamed_school.h"
#include "tests/support/workbook_text.h"
#include "workbench/section_text.h"

namespace tessivane {
namespace {

// The words of the timetables' pages: each owner, then each entry as the
// page prints it.
std::string timetables_text(const std::vector<Timetable>& timetables) {
  std::string text;
  for (const auto& timetable : timetables) {
    text += timetable.owner + "\n";
    for (const auto& entries : timetable.cells) {
      for (const auto& entry : entries)
        text += entry.code + " " + entry.course + " / " + detail_with_room(entry) + "\n";
    }
  }
  return text;
}

class UnnamedSchoolExportsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    school_ = new testing::TempFolder;
    const RunState state = testing::run_unnamed_school(*school_);
    const ScheduleReport report = make_schedule_report(state);
    exports_ = new std::map<std::string, std::string>;
    auto& exports = *exports_;
    testing::TempFolder out;
    for (const ExportFile& file : table_export_files(report, nullptr)) {
      file.write(out.path() / file.name);
      exports[file.name] = file.name == kWorkbookFile
                               ? testing::workbook_text(out.path() / file.name)
                               : out.read(file.name);
    }
    exports["Student_Timetables.pdf"] = timetables_text(report.student_timetables);
    exports["Teacher_Timetables.pdf"] = timetables_text(report.teacher_timetables);
    const OneRosterBundle bundle =
        oneroster_bundle(report.roster, RosterSettings{"Riverbend High", trimesters_of_year(2026)});
    for (const ZipEntry& file : bundle.files) exports["OneRoster.zip/" + file.name] = file.bytes;
    for (const auto& warning : bundle.warnings) exports["export warnings"] += warning + "\n";
  }
  static void TearDownTestSuite() {
    delete exports_;
    delete school_;
  }

  static const std::string& exported(const std::string& name) { return exports_->at(name); }

  static testing::TempFolder* school_;
  static std::map<std::string, std::string>* exports_;
};

testing::TempFolder* UnnamedSchoolExportsTest::school_ = nullptr;
std::map<std::string, std::string>* UnnamedSchoolExportsTest::exports_ = nullptr;

TEST_F(UnnamedSchoolExportsTest, NoExportSaysNan) {
  for (const auto& [name, text] : *exports_)
    EXPECT_EQ(text.find("nan"), std::string::npos) << name << ":\n" << text;
}

TEST_F(UnnamedSchoolExportsTest, EveryExportNamesTheUnnamedAsOneAnother) {
  const std::string student = "Student on row 3";
  const std::string teacher = "Teacher on row 3";
  const std::string course = "Course 61914";
  const std::string dropped_course = "Course 61915";
  // The two students named alike keep their rows.
  const std::string first_ann = "Ann Lee (row 2)";
  const std::string second_ann = "Ann Lee (row 4)";
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"Enrollments.csv", {student, teacher, course, first_ann, second_ann}},
      {"Dropped_Requests.csv", {student, dropped_course, first_ann}},
      {"Staffing.csv", {course, teacher}},
      {"Schedule.xlsx", {student, teacher, course, dropped_course, first_ann, second_ann}},
      {"Student_Timetables.pdf", {student, teacher, course, first_ann, second_ann}},
      {"Teacher_Timetables.pdf", {teacher, course}},
      {"OneRoster.zip/users.csv", {student, teacher}},
      {"OneRoster.zip/courses.csv", {course}},
      {"OneRoster.zip/classes.csv", {course + " (61914-01)"}},
      {"export warnings", {student, teacher}},
  };
  for (const auto& [name, names] : cases) {
    const std::string& text = exported(name);
    for (const auto& shown : names)
      EXPECT_NE(text.find(shown), std::string::npos) << name << " lacks " << shown << ":\n" << text;
  }
}

// The unmet requests name the student, and a course in the way as the board
// does.
TEST(DisplayNamesTest, AnUnmetRequestNamesTheUnnamedStudentAndTheCourseInTheWay) {
  RunState state = testing::every_reason_school();
  state.class_list[7].course_name = CellValue::missing();
  for (auto& section : state.master_schedule_list.sections) {
    if (section.code == CellValue("60008")) section.course_name = CellValue::missing();
  }
  state.student_names[2] = CellValue::missing();
  const ScheduleReport report = make_schedule_report(state);
  std::vector<std::vector<std::string>> blocked;
  for (const auto& row : report.unmet) {
    if (row.code == "60003") blocked.push_back({row.student, row.reason});
  }
  EXPECT_EQ(blocked, (std::vector<std::vector<std::string>>{
                         {"Student on row 4", std::string(kBusyPrefix) + "Course 60008 (T1 P3)"}}));
}

TEST(DisplayNamesTest, CourseNamesAndTheirLabels) {
  const std::vector<std::tuple<CellValue, std::string, std::string>> cases = {
      {CellValue("English 9"), "English 9", "60144 English 9"},
      {CellValue::missing(), "Course 60144", "Course 60144"},
      {CellValue(""), "Course 60144", "Course 60144"},
      // A name of blanks is a name to the run, and so it stays.
      {CellValue(" "), " ", "60144  "},
      {CellValue::integer(7), "7", "60144 7"},
  };
  for (const auto& [name, shown, label] : cases) {
    EXPECT_EQ(course_display_name("60144", name), shown);
    EXPECT_EQ(course_label("60144", course_display_name("60144", name)), label);
  }
  // A code without a class row has no name to show.
  EXPECT_EQ(course_label("60999", ""), "60999");
  // The board's edit menus and problems name a section the same way.
  EXPECT_EQ(course_text(Section{CellValue("60144"), CellValue::missing(), "Ann Lee", {}}),
            "Course 60144");
}

// The improvement's summary is printed on the console, which keeps the
// run's own rendering of a missing name.
TEST(DisplayNamesTest, TheConsolesStaffingSummaryKeepsTheRunsNan) {
  StaffingRow row;
  row.department = "619 Science";
  row.code = "61914";
  row.course = course_display_name("61914", CellValue::missing());
  row.sections_needing_teacher = 1;
  StaffingReport staffing;
  staffing.rows = {row};
  staffing.departments = {{"619 Science", 1}};
  EXPECT_EQ(staffing_summary(staffing).at(1),
            "  61914 nan: 1 section needing a teacher, 0 requests in them, 0 unmet");
}

// The run knows a teacher by name alone, so teachers without a name are one
// teacher to it, with one timetable; that timetable names every row it
// stands for.
TEST(DisplayNamesTest, TeachersWithoutANameAreNamedByTheirRowsInTheTeacherFile) {
  RunState state;
  state.teacher_contacts = {{"Ann", "", ""}, {CellValue(), "", ""}, {"Bo", "", ""}};
  state.teacher_list = {testing::teacher("Ann", {}), TeacherRow{CellValue(), 0, {}}};
  EXPECT_EQ(TeacherDisplayNames(state).of("Ann"), "Ann");
  EXPECT_EQ(TeacherDisplayNames(state).of(plain_form(CellValue())), "Teacher on row 3");
  state.teacher_contacts.push_back({CellValue(), "", ""});
  EXPECT_EQ(TeacherDisplayNames(state).of(plain_form(CellValue())), "Teacher on rows 3 and 5");
}

}  // namespace
}  // namespace tessivane
