/*
 * Checks how parse_table turns CSV text into a header, typed columns, a row count, a count of
 * skipped blank rows and the spreadsheet row of each kept row, and how read_table does the same
 * for a file on disk. Every in-memory test goes through parse, so each expected error message
 * starts with "Test.csv". The cases cover quoting, line ends and blank rows, typing that is
 * decided for a column as a whole, byte-order marks and multibyte text, and the wording of errors.
 * A fixture gives each file test its own temporary folder. A seeded random run checks the shape of
 * whatever table comes back.
 */
#include "model/table_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "model/input_error.h"

namespace tessivane {
namespace {

using namespace std::string_literals;

// Expected value for spellings that overflow a double, such as "1e400", and for the spelled-out
// infinities.
constexpr double kInfinity = std::numeric_limits<double>::infinity();

Table parse(std::string_view text) { return parse_table(text, "Test.csv"); }

// The single data cell of a one-column table holding `field`.
CellValue only_cell(const std::string& field) {
  const Table table = parse("h\n" + field + "\n");
  EXPECT_EQ(table.row_count, 1u);
  return table.columns.at(0).at(0);
}

// Any cell that is not text, missing cells included, becomes "<not text>". A column that was typed
// as numbers or booleans therefore fails the comparison with a readable message.
std::vector<std::string> texts(const std::vector<CellValue>& column) {
  std::vector<std::string> result;
  for (const CellValue& cell : column)
    result.push_back(cell.is_text() ? cell.as_text() : "<not text>");
  return result;
}

// Only InputError is caught and turned into its message; any other exception leaves the test. "<no
// error>" marks input that parsed, so a comparison with the expected message fails visibly.
std::string error_message(std::string_view text) {
  try {
    parse(text);
  } catch (const InputError& error) {
    return error.what();
  }
  return "<no error>";
}

// Inside quotes a comma, an LF and a CRLF are all kept, and a doubled quote becomes one quote. A
// quoted empty field reads as missing, and four quotes in a row give a single quote character.
TEST(TableQuoting, QuotedFieldsHoldCommasLineBreaksAndDoubledQuotes) {
  const Table table = parse(
      "\"last, first\",note\n"
      "\"Smith, J\",\"say \"\"hi\"\"\nthen\r\nbye\"\n"
      "\"\",\"\"\"\"\n");
  EXPECT_EQ(table.header, (std::vector<std::string>{"last, first", "note"}));
  ASSERT_EQ(table.row_count, 2u);
  EXPECT_EQ(table.columns[0][0].as_text(), "Smith, J");
  EXPECT_EQ(table.columns[1][0].as_text(), "say \"hi\"\nthen\r\nbye");
  EXPECT_TRUE(table.columns[0][1].is_missing());
  EXPECT_EQ(table.columns[1][1].as_text(), "\"");
}

// A quote is special only at the start of a field. Traces: O"Brien stays as written. "ab"cd gives
// ab, then cd appended. "x"y"z gives x, then y"z as plain text. "ab"""c gives ab", then c. ""x
// gives an empty quoted part, then x.
TEST(TableQuoting, QuotesOutsideAnOpeningQuoteAreOrdinaryCharacters) {
  const Table table = parse(
      "name,nick\n"
      "O\"Brien,5\"\"\n"
      "\"ab\"cd,\"x\"y\"z\n"
      "\"ab\"\"\"c,\"\"x\n");
  EXPECT_EQ(texts(table.columns[0]), (std::vector<std::string>{"O\"Brien", "abcd", "ab\"c"}));
  EXPECT_EQ(texts(table.columns[1]), (std::vector<std::string>{"5\"\"", "xy\"z", "x"}));
}

// Quotes are removed before typing, so "5" is an integer, "True" is a boolean and "NA" is missing.
TEST(TableQuoting, QuotingDoesNotChangeAColumnsType) {
  const Table table = parse("n,flag\n\"5\",\"True\"\n7,\"NA\"\n");
  EXPECT_EQ(table.columns[0][0], CellValue::integer(5));
  EXPECT_TRUE(table.columns[0][1].is_integer());
  EXPECT_TRUE(table.columns[1][0].as_boolean());
  EXPECT_TRUE(table.columns[1][1].is_missing());
}

TEST(TableRows, EmptyLinesOfEveryLineEndAreSkipped) {
  // A lone CR, a CRLF and an LF all end a line. Empty lines before the header and between rows are
  // skipped, and the last row is kept even without a line end.
  const Table table = parse("\n\r\n\rid,name\r\n\r\n1,a\r\r2,b\n\n\n3,c");
  EXPECT_EQ(table.header, (std::vector<std::string>{"id", "name"}));
  ASSERT_EQ(table.row_count, 3u);
  EXPECT_EQ(texts(table.columns[1]), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(TableRows, ShortRowsHoldMissingCellsAndRowsOfEmptyFieldsAreSkippedAndCounted) {
  // Also a blank row wider than the header: it holds nobody's data either.
  const Table table = parse("a,b,c\nx\n,,\nx,y,\n\"\",,\n,,,,\n");
  // Traces: "x" is short, so b and c are missing. ",," is blank and skipped. "x,y," is kept. The
  // blank row with "" is still skipped, because a quoted empty field is empty. ",,,," is wider
  // than the header but blank, so it is skipped without an error. Three are skipped and two are
  // kept.
  ASSERT_EQ(table.row_count, 2u);
  EXPECT_EQ(table.blank_rows_skipped, 3u);
  EXPECT_EQ(table.columns[0][0].as_text(), "x");
  EXPECT_TRUE(table.columns[1][0].is_missing());
  EXPECT_TRUE(table.columns[2][0].is_missing());
  EXPECT_EQ(table.columns[1][1].as_text(), "y");
  EXPECT_TRUE(table.columns[2][1].is_missing());
}

TEST(TableRows, EachRowKnowsItsSpreadsheetRow) {
  // Skipped rows of empty fields keep their numbers; a quoted line break
  // stays within its row.
  const Table table = parse("a,b\nx,1\n,\n,\n\"two\nlines\",2\ny,3\n");
  // Rows are numbered by record and the header is 1: x is 2, the blank rows take 3 and 4, the
  // two-line quoted row is 5 and y is 6. Error messages count physical lines instead, as the error
  // cases show.
  EXPECT_EQ(table.spreadsheet_rows, (std::vector<std::size_t>{2, 5, 6}));
}

// With no data rows there is still one empty column for each header name.
TEST(TableRows, HeaderOnlyGivesEmptyColumns) {
  const Table table = parse("a,b\n");
  EXPECT_EQ(table.row_count, 0u);
  ASSERT_EQ(table.columns.size(), 2u);
  EXPECT_TRUE(table.columns[0].empty());
  EXPECT_TRUE(table.columns[1].empty());
}

// Fields are not trimmed. A line holding only a space is a row whose one field is " ", and that
// makes the column text.
TEST(TableRows, WhitespaceIsKeptAndAWhitespaceLineIsARow) {
  const Table table = parse("n\n5\n 5\n \n");
  ASSERT_EQ(table.row_count, 3u);
  EXPECT_EQ(texts(table.columns[0]), (std::vector<std::string>{"5", " 5", " "}));
}

// Traces by column. "+3" still counts as an integer. 32 becomes the real 32.0 because its column
// holds 2.5. Empty, NA and null are all missing. 60144 stays the text "60144" because abc shares
// its column. An empty cell leaves the boolean column boolean.
TEST(TableTyping, ColumnsAreTypedAsAWhole) {
  const Table table = parse(
      "int,real,missing,text,bool\n"
      "1,32,,60144,True\n"
      "-2,,NA,abc,\n"
      "+3,2.5,null,,FALSE\n");
  EXPECT_EQ(table.columns[0][0], CellValue::integer(1));
  EXPECT_TRUE(table.columns[0][1].is_integer());
  EXPECT_EQ(table.columns[0][2].as_integer(), 3);

  EXPECT_TRUE(table.columns[1][0].is_real());
  EXPECT_EQ(table.columns[1][0].as_real(), 32.0);
  EXPECT_TRUE(table.columns[1][1].is_missing());
  EXPECT_EQ(table.columns[1][2].as_real(), 2.5);

  for (const CellValue& cell : table.columns[2]) EXPECT_TRUE(cell.is_missing());

  EXPECT_EQ(table.columns[3][0].as_text(), "60144");
  EXPECT_EQ(table.columns[3][1].as_text(), "abc");
  EXPECT_TRUE(table.columns[3][2].is_missing());

  EXPECT_TRUE(table.columns[4][0].as_boolean());
  EXPECT_TRUE(table.columns[4][1].is_missing());
  EXPECT_TRUE(table.columns[4][2].is_boolean());
  EXPECT_FALSE(table.columns[4][2].as_boolean());
}

TEST(TableTyping, OneEmptyCellTurnsIntegersIntoReals) {
  // In a one-column file an empty line is skipped, but a quoted empty field is a cell.
  for (const std::string text : {"n,m\n1,a\n,b\n3,c\n", "n\n1\n\"\"\n3\n"}) {
    SCOPED_TRACE(text);
    const Table table = parse(text);
    ASSERT_EQ(table.row_count, 3u);
    for (const CellValue& cell : table.columns[0]) EXPECT_TRUE(cell.is_real());
    EXPECT_TRUE(table.columns[0][1].is_missing());
    EXPECT_EQ(table.columns[0][2].as_real(), 3.0);
  }
}

TEST(TableTyping, OneTextCellKeepsEveryNumberAsWrittenText) {
  // A single non-number keeps every cell as written text: leading zeros in 007 and the trailing
  // zero in 1.50 are not normalised.
  const Table table = parse("code\n60144\n007\n1.50\nArt\n");
  EXPECT_EQ(texts(table.columns[0]), (std::vector<std::string>{"60144", "007", "1.50", "Art"}));
}

TEST(TableTyping, TruthValuesBesideNumbersAreText) {
  // Booleans and numbers do not mix. The column falls back to text, and the 1 is not turned into
  // true.
  const Table table = parse("x\ntrue\n1\n");
  EXPECT_EQ(texts(table.columns[0]), (std::vector<std::string>{"true", "1"}));
}

// Each spelling is parsed alone, so its own type decides the cell. The cases show the int64 bounds
// staying integers, one past the maximum becoming a real, overflowing exponents going to infinity
// and underflow going to 0.0. Near misses stay as the exact text.
TEST(TableTyping, EachSpellingOfACellAlone) {
  struct Case {
    std::string field;
    CellValue expected;
  };
  const std::vector<Case> cases = {
      {"0", CellValue::integer(0)},
      {"-17", CellValue::integer(-17)},
      {"+17", CellValue::integer(17)},
      {"007", CellValue::integer(7)},
      {"9223372036854775807", CellValue::integer(9223372036854775807)},
      {"-9223372036854775808", CellValue::integer(std::numeric_limits<std::int64_t>::min())},
      {"9223372036854775808", CellValue::real(9223372036854775808.0)},
      {"2.5", CellValue::real(2.5)},
      {".5", CellValue::real(0.5)},
      {"5.", CellValue::real(5.0)},
      {"-1.5e3", CellValue::real(-1500.0)},
      {"1E-2", CellValue::real(0.01)},
      {"+0.25", CellValue::real(0.25)},
      {"inf", CellValue::real(kInfinity)},
      {"-inf", CellValue::real(-kInfinity)},
      {"Infinity", CellValue::real(kInfinity)},
      {"1e400", CellValue::real(kInfinity)},
      {"-1e400", CellValue::real(-kInfinity)},
      {"0.000001e400", CellValue::real(kInfinity)},
      {"1e-400", CellValue::real(0.0)},
      {"100000e-330", CellValue::real(0.0)},
      {"True", CellValue::boolean(true)},
      {"TRUE", CellValue::boolean(true)},
      {"false", CellValue::boolean(false)},
      {"FALSE", CellValue::boolean(false)},
      // Near misses are text, kept exactly.
      {"tRUE", "tRUE"},
      {"yes", "yes"},
      {" 5", " 5"},
      {"5 ", "5 "},
      {"1 000", "1 000"},
      {"+-5", "+-5"},
      {"--5", "--5"},
      {"-+5", "-+5"},
      {"+", "+"},
      {"-", "-"},
      {".", "."},
      {"1e", "1e"},
      {"e5", "e5"},
      {"1.2.3", "1.2.3"},
      {"0x10", "0x10"},
      {"infin", "infin"},
      {"NAN", "NAN"},
      {"nan(1)", "nan(1)"},
      {"+nan", "+nan"},
      {"٣", "٣"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("field \"" + c.field + "\"");
    const CellValue cell = only_cell(c.field);
    // The three kind checks name which kind differs before the whole values are compared.
    EXPECT_EQ(cell.is_integer(), c.expected.is_integer());
    EXPECT_EQ(cell.is_real(), c.expected.is_real());
    EXPECT_EQ(cell.is_boolean(), c.expected.is_boolean());
    EXPECT_EQ(cell, c.expected);
  }
}

// Each marker is checked directly and inside a text column, where it still reads as missing while
// "word" stays text. Matching is exact: a change of case or added whitespace makes a near miss.
TEST(TableTyping, NotAvailableMarkersAreExactlyTheKnownSpellings) {
  const std::vector<std::string> markers = {
      "NA",   "N/A",  "n/a",  "NaN", "nan",      "-NaN",   "-nan",    "NULL",    "null",
      "None", "<NA>", "#N/A", "#NA", "#N/A N/A", "1.#IND", "-1.#IND", "1.#QNAN", "-1.#QNAN"};
  for (const std::string& marker : markers) {
    SCOPED_TRACE(marker);
    EXPECT_TRUE(is_not_available_marker(marker));
    // Missing even in a column that is otherwise text.
    const Table table = parse("x\nword\n" + marker + "\n");
    EXPECT_EQ(table.columns[0][0].as_text(), "word");
    EXPECT_TRUE(table.columns[0][1].is_missing());
  }
  const std::vector<std::string> near_misses = {"",    "na",   "Na",   "NONE",   "none",
                                                " NA", "N/A ", "#n/a", "NULL\0"s};
  for (const std::string& near_miss : near_misses) {
    SCOPED_TRACE(near_miss);
    EXPECT_FALSE(is_not_available_marker(near_miss));
  }
}

TEST(TableEncoding, ByteOrderMarkIsIgnoredOnlyAtTheStart) {
  // The byte-order mark is dropped only before the header, which lets the quoted "id" open a
  // quote. The same bytes at the start of a later field stay in the text.
  const Table table = parse("\xEF\xBB\xBF\"id\",name\n1,\xEF\xBB\xBFZoe\n");
  EXPECT_EQ(table.header, (std::vector<std::string>{"id", "name"}));
  EXPECT_EQ(table.columns[0][0], CellValue::integer(1));
  EXPECT_EQ(table.columns[1][0].as_text(), "\xEF\xBB\xBFZoe");
}

TEST(TableEncoding, MultibyteTextAndNulBytesAreKeptExactly) {
  // The s suffix keeps the embedded NUL in the string, and the parser returns the field byte for
  // byte.
  const std::string name = "Zo\xC3\xAB \xE5\x90\x8D \xF0\x9F\x8E\xB5 a\0b"s;
  const Table table = parse("\xC3\x89l\xC3\xA8ve\n" + name + "\n");
  EXPECT_EQ(table.header[0], "\xC3\x89l\xC3\xA8ve");
  EXPECT_EQ(table.columns[0][0].as_text(), name);
}

TEST(TableErrors, MalformedInputNamesTheFileAndLine) {
  struct Case {
    std::string text;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"a,b\n1,2,3\n", "Test.csv, line 2: 3 fields, but the header has 2"},
      {"\n\na\n\n1,2\n", "Test.csv, line 5: 2 fields, but the header has 1"},
      {"a,b\n,,x\n", "Test.csv, line 2: 3 fields, but the header has 2"},
      {"a\r1\r\n2,3\r", "Test.csv, line 3: 2 fields, but the header has 1"},
      {"\xEF\xBB\xBF\na\n1,2", "Test.csv, line 3: 2 fields, but the header has 1"},
      // A quoted line break: the row that follows is counted on its physical line.
      {"a\n\"x\r\ny\"\n1,2\n", "Test.csv, line 4: 2 fields, but the header has 1"},
      // A row spanning lines is named by the line it starts on.
      {"a,b\n\"x\ny\",2,3\n", "Test.csv, line 2: 3 fields, but the header has 2"},
      {"a,b\n1,\"open\n2,3\n", "Test.csv, line 2: a quoted field is never closed"},
      {"\"a\n", "Test.csv, line 1: a quoted field is never closed"},
      {"a\n\"x\"\"", "Test.csv, line 2: a quoted field is never closed"},
      {"a\n\"", "Test.csv, line 2: a quoted field is never closed"},
      {"a,b\n\"x\ny\",\"z\n", "Test.csv, line 3: a quoted field is never closed"},
      {"a\n\xFF\n", "Test.csv, line 2: the text is not valid UTF-8"},
      {"a\n\x80", "Test.csv, line 2: the text is not valid UTF-8"},
      {"a\nb\n\xC0\xAF", "Test.csv, line 3: the text is not valid UTF-8"},
      {"\xE0\x80\xAF", "Test.csv, line 1: the text is not valid UTF-8"},
      {"\xED\xA0\x80", "Test.csv, line 1: the text is not valid UTF-8"},
      {"\xF4\x90\x80\x80", "Test.csv, line 1: the text is not valid UTF-8"},
      {"\xF5\x80\x80\x80", "Test.csv, line 1: the text is not valid UTF-8"},
      {"a\n\xE2\x82", "Test.csv, line 2: the text is not valid UTF-8"},
      {"a\r\nb\r\n\xE2\x82"
       "c",
       "Test.csv, line 3: the text is not valid UTF-8"},
      {"a\n\"x\n\xC3\"\n", "Test.csv, line 3: the text is not valid UTF-8"},
      {"\xEF\xBB", "Test.csv, line 1: the text is not valid UTF-8"},
      {"", "Test.csv: the file is empty; it needs a header line"},
      {"\n\r\n\r", "Test.csv: the file is empty; it needs a header line"},
      {"\xEF\xBB\xBF", "Test.csv: the file is empty; it needs a header line"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(error_message(c.text), c.message);
  }
}

// The folder name joins the run's random seed and the test's name, so tests sharing the temporary
// directory do not collide. remove_all in SetUp clears anything left by an earlier run.
class TableFile : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ =
        std::filesystem::temp_directory_path() /
        ("table_reader_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::filesystem::path write(const std::string& name, const std::string& text) {
    const std::filesystem::path file = folder_ / name;
    // Binary mode writes CR and LF bytes unchanged. The temporary stream is closed at the end of
    // the statement, so the file is complete before read_table opens it.
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }

  // Same pattern as the free function of that name, but it reads from a path through read_table.
  static std::string error_message(const std::filesystem::path& file) {
    try {
      read_table(file);
    } catch (const InputError& error) {
      return error.what();
    }
    return "<no error>";
  }

  std::filesystem::path folder_;
};

TEST_F(TableFile, ReadsTheFileByteForByte) {
  const Table table = read_table(write("Class_Data.csv",
                                       "\xEF\xBB\xBF"
                                       "code,name\r\n60144,\"Art\r\nII\"\r\n"));
  EXPECT_EQ(table.header, (std::vector<std::string>{"code", "name"}));
  EXPECT_EQ(table.columns[0][0], CellValue::integer(60144));
  EXPECT_EQ(table.columns[1][0].as_text(), "Art\r\nII");
}

TEST_F(TableFile, ErrorsNameTheFileWithoutItsFolder) {
  // Messages name only the file name, never the folder, even when the file is missing or the path
  // is a directory.
  EXPECT_EQ(error_message(write("Teacher_Data.csv", "a,b\n1,2,3\n")),
            "Teacher_Data.csv, line 2: 3 fields, but the header has 2");
  EXPECT_EQ(error_message(folder_ / "Student_Data.csv"),
            "Student_Data.csv: cannot open the file (No such file or directory)");
  std::filesystem::create_directory(folder_ / "Folder.csv");
  EXPECT_EQ(error_message(folder_ / "Folder.csv"),
            "Folder.csv: cannot open the file (Is a directory)");
}

// Codes are used only to compare cells with each other: 0 integer, 1 real, 2 boolean, 3 anything
// else.
int kind_of(const CellValue& cell) {
  if (cell.is_integer()) return 0;
  if (cell.is_real()) return 1;
  return cell.is_boolean() ? 2 : 3;
}

// Random texts built from the pieces that steer the reader, with a few
// raw bytes, must give a well-formed table or an InputError, never a crash (the
// sanitizer build watches for undefined behaviour).
TEST(TableRobustness, AnyBytesGiveATableOrAnInputError) {
  // "," appears twice so separators are drawn twice as often as the other pieces.
  const std::vector<std::string> pieces = {"\"",
                                           "\"\"",
                                           ",",
                                           ",",
                                           "\n",
                                           "\r",
                                           "\r\n",
                                           "\0"s,
                                           "\xEF\xBB\xBF",
                                           "\xC3\xA9",
                                           "\xF0\x9F\x8E\xB5",
                                           "7",
                                           "-12",
                                           "2.5",
                                           "e",
                                           ".",
                                           "+",
                                           "inf",
                                           "NA",
                                           "True",
                                           "false",
                                           "x",
                                           " "};
  // The fixed seed makes each run draw the same texts, so a failure repeats.
  std::mt19937 random(20240917);
  std::uniform_int_distribution<int> length_of(0, 40);
  std::uniform_int_distribution<std::size_t> piece_of(0, pieces.size() - 1);
  std::uniform_int_distribution<int> any_byte(0, 255);
  // About one draw in fifty adds a single random byte instead of a piece, which brings in invalid
  // UTF-8.
  std::bernoulli_distribution raw_byte(0.02);
  for (int round = 0; round < 5000; ++round) {
    std::string text;
    for (int i = length_of(random); i > 0; --i) {
      if (raw_byte(random)) {
        text.push_back(static_cast<char>(any_byte(random)));
      } else {
        text += pieces[piece_of(random)];
      }
    }
    // PrintToString escapes the bytes so a failing text can be read in the trace.
    SCOPED_TRACE(::testing::PrintToString(text));
    try {
      const Table table = parse(text);
      // The invariants checked are one column per header name, every column row_count long, and
      // every present cell of the same kind as the column's first present one.
      ASSERT_EQ(table.columns.size(), table.header.size());
      for (const auto& column : table.columns) {
        ASSERT_EQ(column.size(), table.row_count);
        // When every cell is missing, present is end(). It is never dereferenced, because the loop
        // skips every missing cell.
        const auto present = std::find_if(column.begin(), column.end(),
                                          [](const CellValue& cell) { return !cell.is_missing(); });
        for (const CellValue& cell : column) {
          if (cell.is_missing()) continue;
          ASSERT_EQ(kind_of(cell), kind_of(*present));
        }
      }
    } catch (const InputError&) {
    }
  }
}

}  // namespace
}  // namespace tessivane
