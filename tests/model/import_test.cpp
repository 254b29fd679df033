/*
 * Tests the import stage: import_csv taking columns from a parsed table, extracting codes and
 * requests from cells, merging teachers with their codes, removing the sentinel from lists, and
 * import_school reading the three working files of a folder into an ImportedSchool. The helper
 * tables hold each column's own number in their one data row, so the file columns a call took can
 * be read back from the first imported row. ImportSchoolTest writes fresh files into a temporary
 * folder before each import, and its import helper fails the test if the console receives any
 * output.
 */
#include "model/import.h"

#include <gtest/gtest.h>

#include <numeric>
#include <sstream>

#include "model/codes.h"
#include "model/input_error.h"
#include "model/list_cleanser.h"
#include "model/render.h"
#include "tests/support/school_files.h"
#include "tests/support/temp_folder.h"

namespace tessivane {
namespace {

// Inclusive on both ends; gives an empty vector when from exceeds to_inclusive, so range(32, 31)
// is {} and an expectation built from it adds nothing at width 32.
std::vector<int> range(int from, int to_inclusive) {
  std::vector<int> numbers;
  for (int i = from; i <= to_inclusive; ++i) numbers.push_back(i);
  return numbers;
}

// Takes a by value so it can append to its own copy and return it without touching the caller's
// vector.
std::vector<int> concat(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A table of `width` columns whose one data row holds "c{column}" in each.
Table numbered_table(int width) {
  std::string header;
  std::string row;
  // Width 3 gives "h0,h1,h2" over "c0,c1,c2", so each data cell names its column.
  for (int c = 0; c < width; ++c) {
    header += (c ? "," : "") + std::string("h") + std::to_string(c);
    row += (c ? "," : "") + std::string("c") + std::to_string(c);
  }
  return parse_table(header + "\n" + row + "\n", "numbered.csv");
}

// Reports which file columns the first imported row holds: "c7" becomes 7. It is empty when the
// table has no data rows.
std::vector<int> taken_file_columns(const Table& table, int index_col,
                                    const std::vector<int>& skips) {
  RawRows rows;
  import_csv(table, "numbered.csv", index_col, rows, skips);
  std::vector<int> columns;
  if (rows.empty()) return columns;
  // substr(1) strips the leading "c" that numbered_table puts before every column number.
  for (const auto& cell : rows.front()) columns.push_back(std::stoi(cell.as_text().substr(1)));
  return columns;
}

TEST(ImportCsvTest, TheRunsSixImportsTakeTheirFileColumns) {
  struct Import {
    const char* name;
    int index_col;
    std::vector<int> skips;
    // The file columns taken from a file of the given width.
    std::vector<int> (*expected)(int width);
  };
  // Skip numbers count places among the columns other than the index column, so from the index
  // onward they land one file column to the right, and a skip equal to the index also drops the
  // index column. For teacher names at width 32, skips 0, 1 and 3..30 remove file columns 0, 1 and
  // 4..31 and the index column 3, which leaves {2}.
  const std::vector<Import> imports = {
      {"teacher names", 3, concat({0, 1}, range(3, 30)),
       [](int w) { return concat({2}, range(32, w - 1)); }},
      {"teacher requests", 27, range(0, 29), [](int w) { return range(31, w - 1); }},
      {"teacher codes", 0, {0, 12}, [](int w) { return concat(range(2, 12), range(14, w - 1)); }},
      {"classes", 0, {}, [](int w) { return range(0, w - 1); }},
      {"student names", 0, concat({0}, range(2, 28)),
       [](int w) { return concat({2}, range(30, w - 1)); }},
      {"student requests",
       0,
       {0, 43, 44},
       [](int w) { return concat(range(2, std::min(43, w - 1)), range(46, w - 1)); }},
  };
  // Widths beyond each import's last skip show that every extra file column is taken in order
  // after the fixed ones.
  for (int width : {32, 33, 44, 47}) {
    const Table table = numbered_table(width);
    for (const auto& import : imports) {
      EXPECT_EQ(taken_file_columns(table, import.index_col, import.skips), import.expected(width))
          << import.name << " from " << width << " columns";
    }
  }
}

TEST(ImportCsvTest, IndexColumnTakenAtItsOwnPlaceUnlessSkipped) {
  const Table table = numbered_table(5);
  EXPECT_EQ(taken_file_columns(table, 2, {}), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(taken_file_columns(table, 2, {2}), (std::vector<int>{0, 1, 4}));
  // An index in the last of five places is not taken, unlike index 2 on the line above.
  EXPECT_EQ(taken_file_columns(table, 4, {}), (std::vector<int>{0, 1, 2, 3}));
}

TEST(ImportCsvTest, NothingTakenFromATableWithoutRowsAndTooFewColumnsIsAnError) {
  RawRows rows;
  import_csv(parse_table("a,b,c\n", "empty.csv"), "empty.csv", 0, rows, {});
  EXPECT_TRUE(rows.empty());
  try {
    // The message uses the name passed to import_csv rather than the table's own name, and counts
    // 28 because index column 27 must exist.
    import_csv(numbered_table(20), "Teacher_Data.csv", 27, rows, {});
    FAIL() << "no error";
  } catch (const InputError& error) {
    EXPECT_STREQ(error.what(),
                 "Teacher_Data.csv has 20 columns, but at least 28 are needed to read it");
  }
}

// Imports every column with column 0 as the index and no skips, then returns one code list per
// data row.
std::vector<std::vector<std::string>> codes_of(const std::string& csv) {
  RawRows rows;
  import_csv(parse_table(csv, "x.csv"), "x.csv", 0, rows, {});
  std::vector<std::vector<std::string>> codes;
  student_list_maker(codes, rows);
  return codes;
}

using Codes = std::vector<std::vector<std::string>>;

TEST(ExtractionTest, CodesAreRunsOfFourOrMoreDigitsInTextCells) {
  EXPECT_EQ(codes_of("t,a\n1,\"60144 English 9, 60221 Algebra 1\"\n"), (Codes{{"60144", "60221"}}));
  // A year counts, three digits do not, six or more are one code.
  EXPECT_EQ(codes_of("t,a\n1,since 2019 room 101 id 1234567\n"), (Codes{{"2019", "1234567"}}));
  // Digits of other scripts count, one character each, and read as the same
  // code: Arabic-Indic, full-width, and a run mixing them with ASCII.
  EXPECT_EQ(codes_of("t,a\n1,\xd9\xa6\xd9\xa0\xd9\xa1\xd9\xa4\xd9\xa4 x\n"), (Codes{{"60144"}}));
  EXPECT_EQ(codes_of("t,a\n1,\xef\xbc\x96\xef\xbc\x90\xef\xbc\x92\xef\xbc\x92\xef\xbc\x91 x\n"),
            (Codes{{"60221"}}));
  EXPECT_EQ(codes_of("t,a\n1,60\xd9\xa1\xd9\xa4\xd9\xa4\n"), (Codes{{"60144"}}));
  // Leading zeros stay; a student with no choices gets an empty list.
  EXPECT_EQ(codes_of("t,a\n1,00123 x\n2,\n"), (Codes{{"00123"}, {}}));
}

// Whether a column is text is decided for the column as a whole. Bare numbers parse as integers
// and give no codes, but one cell holding words turns every cell in the column into text, so 60144
// in the first row then counts.
TEST(ExtractionTest, AColumnOfBareNumbersYieldsNoCodesUntilOneTextCellMakesItText) {
  EXPECT_EQ(codes_of("t,a\n1,60144\n2,60221\n3,\n"), (Codes{{}, {}, {}}));
  EXPECT_EQ(codes_of("t,a\n1,60144\n2,60221 Algebra\n3,\n"), (Codes{{"60144"}, {"60221"}, {}}));
}

// Only runs of exactly one or two digits count, so "123" and "2024" give nothing; an integer cell
// such as 22 gives nothing either.
TEST(ExtractionTest, RequestCodesAreRunsOfOneOrTwoDigits) {
  RawRows rows = {{CellValue("21 and 3, not 123 or 2024"), CellValue::integer(22)}};
  std::vector<std::vector<std::string>> requests;
  string_remover(requests, rows);
  EXPECT_EQ(requests, (Codes{{"21", "3"}}));
}

TEST(ListMergerTest, MergesRowByRowOrRefusesListsOfDifferentLength) {
  std::vector<TeacherRow> teachers = {{CellValue("A"), 0, {}}, {CellValue("B"), 0, {}}};
  std::ostringstream console;
  list_merger(teachers, {{"50001", "60144"}, {"60221"}}, console);
  EXPECT_EQ(plain_form(list_value(teachers)), "[['A', 0, '50001', '60144'], ['B', 0, '60221']]");
  EXPECT_EQ(console.str(), "");

  // Two teachers against one code list is a length mismatch: the message goes to the console, the
  // teachers keep their codes, and the same vector comes back by reference.
  std::vector<TeacherRow>& same = list_merger(teachers, {{"1111"}}, console);
  EXPECT_EQ(&same, &teachers);
  EXPECT_EQ(console.str(), "YOU CANNOT MERGE THESE LISTS\n");
  EXPECT_EQ(teachers[1].codes, (std::vector<std::string>{"60221"}));
}

TEST(ListCleanserTest, RemovesOnlyTheSentinelItself) {
  // Only an element equal to the sentinel text is removed; a nested list holding the sentinel
  // stays as it is.
  std::vector<Value> list = {"a", "TO DELETE", Value::list({"TO DELETE"}), "b", "TO DELETE"};
  list_cleanser(list);
  EXPECT_EQ(plain_form(Value::list(list)), "['a', ['TO DELETE'], 'b']");

  std::vector<std::string> only_sentinels = {"TO DELETE", "TO DELETE"};
  list_cleanser(only_sentinels);
  EXPECT_TRUE(only_sentinels.empty());

  std::vector<std::string> untouched = {"60144", "60221"};
  list_cleanser(untouched);
  EXPECT_EQ(untouched, (std::vector<std::string>{"60144", "60221"}));
}

// Files of the import stage, written into a fresh folder.
class ImportSchoolTest : public ::testing::Test {
 protected:
  // The teacher file gets 32 header columns and the student file 44. The second student has an
  // empty name and one empty choice, so the missing-value cases are exercised.
  void write_school(const std::string& classes) {
    using testing::numbered_header;
    folder_.write(
        kTeacherFile,
        numbered_header(32) +
            testing::teacher_line("Ms Avery", {"50001 Prep", "60144 English 9"}, "21, 23") +
            testing::teacher_line("Mr Brook", {"60221 Algebra", "61021"}, "20"));
    folder_.write(kClassFile, classes);
    folder_.write(kStudentFile,
                  numbered_header(44) +
                      testing::student_line("Student A", {"60144 English 9", "60221 Algebra"}) +
                      testing::student_line("", {"60221", ""}));
  }

  ImportedSchool import() {
    std::ostringstream console;
    ImportedSchool school = import_school(folder_.path(), console);
    EXPECT_EQ(console.str(), "");
    return school;
  }

  // The nested form tells text codes, which are quoted, from integer codes, which are not.
  static std::vector<std::string> codes(const std::vector<ClassRow>& rows) {
    std::vector<std::string> texts;
    for (const auto& row : rows) texts.push_back(nested_form(row.code));
    return texts;
  }

  testing::TempFolder folder_;
};

TEST_F(ImportSchoolTest, BuildsTeacherStudentAndClassRecords) {
  write_school(
      "code,name,T1,T2,T3,cap\n"
      "601 English,,,,,\n"
      "60144,English 9,y,,y,30\n"
      "Electives,,,,,\n"
      "50001,Prep,y,y,y,0\n"
      "602 Math,,,,,\n"
      "60221,Algebra,,y,,28\n");
  const ImportedSchool school = import();

  EXPECT_EQ(plain_form(list_value(school.teacher_list)),
            "[['Ms Avery', 0, '50001', '60144'], ['Mr Brook', 0, '60221', '61021']]");
  EXPECT_EQ(school.teacher_request_list, (Codes{{"21", "23"}, {"20"}}));
  // The codes are quoted because the code column also holds heading text, so every cell in it is
  // read as text. Headings such as "Electives" are left out of class_list.
  EXPECT_EQ(codes(school.class_list), (std::vector<std::string>{"'60144'", "'50001'", "'60221'"}));
  // Headings of a department prefix stay in the department order; others do not.
  EXPECT_EQ(codes(school.super_class_list),
            (std::vector<std::string>{"'601 English'", "'60144'", "'602 Math'", "'60221'"}));
  ASSERT_EQ(school.student_names.size(), 2u);
  EXPECT_EQ(plain_form(school.student_names[0]), "Student A");
  // An empty name cell is read as missing rather than as empty text.
  EXPECT_TRUE(school.student_names[1].is_missing());
  EXPECT_EQ(school.student_list, (Codes{{"60144", "60221"}, {"60221"}}));
}

TEST_F(ImportSchoolTest, IntegerCodesPassTheDigitTestAndOrderByDepartment) {
  write_school(
      "code,name,T1,T2,T3,cap\n60221,Algebra,y,,,30\n60144,English 9,y,,,30\n50001,Prep,y,,,0\n");
  const ImportedSchool school = import();
  // With an all-numeric code column the codes stay integers and class_list keeps file order, while
  // super_class_list below puts 60144 before 60221 and leaves 50001 out.
  EXPECT_EQ(codes(school.class_list), (std::vector<std::string>{"60221", "60144", "50001"}));
  EXPECT_EQ(codes(school.super_class_list), (std::vector<std::string>{"60144", "60221"}));
}

TEST_F(ImportSchoolTest, ANumericCodeColumnWithAnEmptyCellDropsEveryRow) {
  write_school(
      "code,name,T1,T2,T3,cap\n60221,Algebra,y,,,30\n,Nothing,y,,,30\n60144,English 9,y,,,30\n");
  const ImportedSchool school = import();
  // The single empty code cell empties class_list entirely, not just its own row.
  EXPECT_TRUE(school.class_list.empty());
}

// A second import of the same folder must see exactly what the first saw.
TEST_F(ImportSchoolTest, ImportingTwiceGivesEqualRecords) {
  write_school("code,name,T1,T2,T3,cap\n60144,English 9,y,,,30\n");
  const ImportedSchool first = import();
  const ImportedSchool second = import();
  EXPECT_EQ(plain_form(list_value(first.teacher_list)),
            plain_form(list_value(second.teacher_list)));
  EXPECT_EQ(plain_form(list_value(first.class_list)), plain_form(list_value(second.class_list)));
  EXPECT_EQ(first.student_list, second.student_list);
}

TEST_F(ImportSchoolTest, FilesWithoutTheirLayoutAreRefusedWithAMessage) {
  struct Case {
    std::string file;
    std::string content;
    std::string message;
  };
  const std::vector<Case> cases = {
      {kTeacherFile, "a,b,c\n1,2,3\n",
       "Teacher_Data.csv has 3 columns, but the teacher survey export has exactly 32"},
      {kClassFile, "code,name,T1,T2,T3,cap,extra\n60144,English,y,,,30,x\n",
       "Class_Data.csv has 7 columns, but the class list has exactly 6: code, course name, T1, "
       "T2, T3, capacity"},
      {kStudentFile, "time,x\n1,2\n",
       "Student_Data.csv has 2 columns, but the student survey export holds each student's name "
       "in its third column"},
  };
  for (const auto& broken : cases) {
    // The valid school is rewritten on every pass, so the file broken by the previous case is
    // replaced and only this case's file is wrong.
    write_school("code,name,T1,T2,T3,cap\n60144,English 9,y,,,30\n");
    folder_.write(broken.file, broken.content);
    std::ostringstream console;
    try {
      import_school(folder_.path(), console);
      ADD_FAILURE() << "no error for " << broken.file;
    } catch (const InputError& error) {
      EXPECT_EQ(error.what(), broken.message);
    }
  }
}

TEST_F(ImportSchoolTest, AMissingWorkingFileNamesTheFile) {
  write_school("code,name,T1,T2,T3,cap\n60144,English 9,y,,,30\n");
  std::filesystem::remove(folder_.path() / kClassFile);
  std::ostringstream console;
  try {
    import_school(folder_.path(), console);
    FAIL() << "no error";
  } catch (const InputError& error) {
    // rfind with position 0 can only match at the start, so this checks that the message begins
    // with the file name.
    EXPECT_EQ(std::string(error.what()).rfind("Class_Data.csv: cannot open the file", 0), 0u)
        << error.what();
  }
}

// The exports read each teacher's e-mail and room and each student's e-mail,
// kept apart from the records the run changes.
TEST(SurveyContactsTest, TeachersKeepEMailAndRoomAndStudentsTheirEMail) {
  std::ostringstream console;
  const ImportedSchool school = import_school(TESSIVANE_EXAMPLES, console);
  // Contacts line up one per teacher record, and e-mail addresses one per student name.
  ASSERT_EQ(school.teacher_contacts.size(), school.teacher_list.size());
  EXPECT_EQ(plain_form(school.teacher_contacts[0].name), "Fatima Goldberg");
  EXPECT_EQ(plain_form(school.teacher_contacts[0].email), "fgoldberg@riverbend.example.org");
  EXPECT_EQ(plain_form(school.teacher_contacts[0].room), "Room 102");
  ASSERT_EQ(school.student_emails.size(), school.student_names.size());
  EXPECT_EQ(plain_form(school.student_emails[0]), "aisha.russo65@students.riverbend.example.org");
}

}  // namespace
}  // namespace tessivane
