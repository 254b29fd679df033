/*
 * Checks the CSV text of the student and teacher schedule files built from a RunState, the
 * department ordering of teacher rows, and the quoting and replacing done by csv_text and
 * write_csv. Grid cells are appended as (trimester, period) counted from 0 and printed from 1, so
 * append(0, 2, ...) reads 'Period', 3, 'Tri', 1.
 */
#include "reports/schedule_files.h"

#include <gtest/gtest.h>

#include <sstream>

#include "model/render.h"
#include "reports/csv_file.h"
#include "tests/support/records.h"
#include "tests/support/temp_folder.h"

namespace tessivane {
namespace {

using testing::class_row;
using testing::section;
using testing::teacher;

TEST(ScheduleFilesTest, SlotsAreWrittenAsQuotedListsAndTuples) {
  RunState state;
  // A missing name is written as nan, and Nobody has no slot, so that row is the name alone.
  state.student_names = {CellValue("Student B"), CellValue::missing(), CellValue("Nobody")};
  state.student_list = {{}, {}, {}};
  state.teacher_list = {teacher("Teacher A", {"60144"}), teacher("Idle", {"60999"})};
  ScheduleGrid& grid = state.master_schedule_list;
  grid.append(0, 2, section("60144", "English 9", "Teacher A", {0}));
  // An integer code is written bare, 61023 rather than '61023'.
  grid.append(
      0, 1,
      Section{
          CellValue::integer(61023), "Academic Tutor", "A teacher that you will tutor for", {1}});
  grid.append(1, 0, section("60150", "Driver's Ed", "Teacher A", {0}));

  // Driver's Ed holds an apostrophe, so its name sits in double quotes, which CSV then doubles.
  EXPECT_EQ(student_schedule_text(state),
            "Student B,\"[['60144', 'English 9'], 'Period', 3, 'Tri', 1]\","
            "\"[['60150', \"\"Driver's Ed\"\"], 'Period', 1, 'Tri', 2]\"\r\n"
            "nan,\"[[61023, 'Academic Tutor'], 'Period', 2, 'Tri', 1]\"\r\n"
            "Nobody\r\n");
  // Teacher slots give the trimester as the string '1' but the period as the number 3; Idle
  // teaches nothing and keeps a one-cell row.
  EXPECT_EQ(csv_text(teacher_schedule_rows(state)),
            "Teacher A,\"('60144', 'English 9', 'Tri', '1', ', period', 3)\","
            "\"('60150', \"\"Driver's Ed\"\", 'Tri', '2', ', period', 1)\"\r\n"
            "Idle\r\n");
}

TEST(ScheduleFilesTest, AStudentRowHoldsEverySlotNamingTheStudentInGridOrder) {
  // A section standing in two cells is in the row twice; a teacher written
  // as a student's index puts the section in that student's row.
  RunState state;
  state.student_names = {CellValue("First"), CellValue("Second, Jr.")};
  state.student_list = {{}, {}};
  ScheduleGrid& grid = state.master_schedule_list;
  // append returns the section's index, and append_existing puts that same section in a second
  // cell, so the student's row lists it once per cell.
  const std::size_t shared = grid.append(2, 0, section("60144", "Café \"Crème\"", "T", {0}));
  grid.append_existing(0, 4, shared);
  grid.append(1, 1, section("60221", "Algebra", "1", {0}));

  // Slots run by trimester, then period: (0,4), then (1,1), then (2,0).
  EXPECT_EQ(student_schedule_text(state),
            "First,\"[['60144', 'Café \"\"Crème\"\"'], 'Period', 5, 'Tri', 1]\","
            "\"[['60221', 'Algebra'], 'Period', 2, 'Tri', 2]\","
            "\"[['60144', 'Café \"\"Crème\"\"'], 'Period', 1, 'Tri', 3]\"\r\n"
            "\"Second, Jr.\",\"[['60221', 'Algebra'], 'Period', 2, 'Tri', 2]\"\r\n");
}

TEST(ScheduleFilesTest, TeachersAreFiledUnderTheClassOfTheirFirstSection) {
  RunState state;
  // 60144 stands under both headings, which is why Late is listed twice.
  state.super_class_list = {
      class_row("601 English", "", "", 0), class_row("60144", "English 9", "y", 30),
      class_row("602 Mathematics", "", "", 0), class_row("60221", "Algebra", "y", 30),
      class_row("60144", "English 9", "y", 30)};
  state.teacher_list = {teacher("Late", {"60221"}), teacher("Math", {"60221"}),
                        teacher("Idle", {"60144"}), teacher("Elsewhere", {"62001"})};
  ScheduleGrid& grid = state.master_schedule_list;
  grid.append(0, 0, section("60221", "Algebra", "Math"));
  // Late is filed by the 60144 it teaches in the grid, not by the 60221 the teacher list gives it.
  grid.append(2, 4, section("60144", "English 9", "Late"));
  grid.append(2, 4, section("62001", "Other", "Elsewhere"));
  grid.append(0, 3, section("50001", "Prep", "Math"));
  remove_prep_entries(grid);

  // Idle teaches no section and Elsewhere's 62001 has no class row, so neither is listed.
  const auto rows = department_ordered_rows(state, teacher_schedule_rows(state));
  std::vector<std::string> firsts;
  for (const auto& row : rows) firsts.push_back(plain_form(row.front()));
  EXPECT_EQ(firsts,
            (std::vector<std::string>{"601 English", "Late", "602 Mathematics", "Math", "Late"}));
  EXPECT_EQ(rows[3].size(), 2u);  // the prep entry is gone
}

TEST(CsvFileTest, CellsAreQuotedOnlyWhenTheyMustBeAndEveryRowEndsInCrLf) {
  const std::vector<CsvRow> rows = {
      {"plain text", "a,b", "say \"hi\"", "two\nlines"}, {""}, {"601 Mathematics"}};
  // An empty cell is written as "" so its row is not a bare CRLF.
  EXPECT_EQ(csv_text(rows),
            "plain text,\"a,b\",\"say \"\"hi\"\"\",\"two\nlines\"\r\n\"\"\r\n601 Mathematics\r\n");
}

// A name typed into the survey as a formula stays text in both files: a
// spreadsheet opening them would otherwise run it.
TEST(CsvFileTest, NamesASpreadsheetWouldRunAsFormulasStayText) {
  // A leading =, +, -, @ or tab gets an apostrophe in front; the first name also holds quotes and
  // a comma, so it is guarded and then quoted.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"=HYPERLINK(\"http://example.com\",\"click\")",
       "\"'=HYPERLINK(\"\"http://example.com\"\",\"\"click\"\")\""},
      {"=1+2", "'=1+2"},
      {"+1", "'+1"},
      {"-Lee", "'-Lee"},
      {"@SUM(A1)", "'@SUM(A1)"},
      {"\tTab", "'\tTab"},
      {"Ann-Marie = Lee", "Ann-Marie = Lee"},
  };
  for (const auto& [name, written] : cases) {
    SCOPED_TRACE(name);
    RunState state;
    state.student_names = {CellValue(name)};
    state.student_list = {{}};
    state.teacher_list = {teacher(name, {"60144"})};
    state.master_schedule_list.append(0, 0, section("60144", "English 9", name, {0}));
    EXPECT_EQ(student_schedule_text(state),
              written + ",\"[['60144', 'English 9'], 'Period', 1, 'Tri', 1]\"\r\n");
    EXPECT_EQ(csv_text(teacher_schedule_rows(state)),
              written + ",\"('60144', 'English 9', 'Tri', '1', ', period', 1)\"\r\n");
    EXPECT_EQ(csv_text({{name}}), written + "\r\n");  // a department heading
  }
}

// A write into a folder that does not exist throws, and the earlier file keeps its text with no
// other file left beside it.
TEST(CsvFileTest, AFailedWriteKeepsThePreviousFile) {
  testing::TempFolder folder;
  const auto file = folder.write("Master_Schedule.csv", "old\r\n");
  write_csv(file, {{"new"}});
  EXPECT_EQ(folder.read("Master_Schedule.csv"), "new\r\n");
  EXPECT_THROW(write_csv(folder.path() / "missing folder" / "Master_Schedule.csv", {{"x"}}),
               std::exception);
  EXPECT_EQ(folder.read("Master_Schedule.csv"), "new\r\n");
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path()))
    ++files;
  EXPECT_EQ(files, 1u);
}

}  // namespace
}  // namespace tessivane
