// The working copy of a chosen export: spreadsheet exports in other encodings
// and with semicolons become the same working file as a UTF-8 comma export,
// workbooks are refused, and a file is checked against the slot it was
// chosen for.
#include "model/working_copy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/input_error.h"
#include "model/working_files.h"
#include "tests/support/temp_folder.h"

namespace tessivane::testing {

namespace {

// A class list as a UTF-8 comma export writes it; quoted fields hold a comma,
// a doubled quote and a line break, unquoted ones a semicolon and accents.
const std::string kCommaExport =
    "Code,Course,T1,T2,T3,Capacity\r\n"
    "601 English,,,,,\r\n"
    "60144,\"English 9, honours\",y,y,,30\r\n"
    "60221,G\xC3\xA9om\xC3\xA9trie; avanc\xC3\xA9"
    "e,y,,y,28\r\n"
    "60310,\"\xC3\x87"
    "a \"\"va\"\" \xE2\x80\x93 d\xC3\xA9j\xC3\xA0\",,y,y,25\r\n"
    "60411,\"Art\r\nand design\",y,y,y,20\r\n";

// The same list as Excel saves it in Windows-1252 (the dash is 0x96).
const std::string kWindows1252Export =
    "Code,Course,T1,T2,T3,Capacity\r\n"
    "601 English,,,,,\r\n"
    "60144,\"English 9, honours\",y,y,,30\r\n"
    "60221,G\xE9om\xE9trie; avanc\xE9"
    "e,y,,y,28\r\n"
    "60310,\"\xC7"
    "a \"\"va\"\" \x96 d\xE9j\xE0\",,y,y,25\r\n"
    "60411,\"Art\r\nand design\",y,y,y,20\r\n";

// The same list with semicolons: the separator is quoted, a comma is not.
const std::string kSemicolonExport =
    "Code;Course;T1;T2;T3;Capacity\r\n"
    "601 English;;;;;\r\n"
    "60144;English 9, honours;y;y;;30\r\n"
    "60221;\"G\xC3\xA9om\xC3\xA9trie; avanc\xC3\xA9"
    "e\";y;;y;28\r\n"
    "60310;\"\xC3\x87"
    "a \"\"va\"\" \xE2\x80\x93 d\xC3\xA9j\xC3\xA0\";;y;y;25\r\n"
    "60411;\"Art\r\nand design\";y;y;y;20\r\n";

// The comma export in UTF-16, as "Unicode text" is saved.
std::string utf16(const std::string& utf8, bool little_endian, bool byte_order_mark) {
  // The UTF-8 text is decoded into UTF-16 units first, then written out as bytes in the chosen
  // order.
  std::u16string units;
  // U+FEFF is the byte-order mark; when asked for, it is the first unit.
  if (byte_order_mark) units += u'\uFEFF';
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // The lead byte gives the length: below 0x80 one byte, below 0xE0 two, otherwise three. Each
    // code point here then fits in one 16-bit unit.
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : 3;
    char32_t code = length == 1 ? lead : length == 2 ? lead & 0x1F : lead & 0x0F;
    // Continuation bytes add six bits each. Trace for C3 A9: lead & 0x1F is 0x03, and (0x03 << 6)
    // | (0xA9 & 0x3F) gives 0xE9.
    for (int k = 1; k < length; ++k) code = (code << 6) | (utf8[i + k] & 0x3F);
    units += static_cast<char16_t>(code);
    i += static_cast<std::size_t>(length);
  }
  std::string bytes;
  for (const char16_t unit : units) {
    // Little-endian writes the low byte first, so unit 0x00E9 becomes E9 00; big-endian writes 00
    // E9.
    const char low = static_cast<char>(unit & 0xFF);
    const char high = static_cast<char>(unit >> 8);
    bytes += little_endian ? low : high;
    bytes += little_endian ? high : low;
  }
  return bytes;
}

struct Conversion {
  const char* name;
  std::string chosen;
  std::vector<std::string> notes;
};

// Writes the chosen bytes, converts them for the class slot into Class_Data.csv and returns that
// file's text. Notes are copied out only when the pointer is not null. The chosen file must stay
// byte for byte as written.
std::string working_file_of(const std::string& chosen, std::vector<std::string>* notes) {
  TempFolder folder;
  const auto file = folder.write("chosen.csv", chosen);
  const auto converted =
      copy_into_working_file(file, folder.path() / "Class_Data.csv", SurveySlot::kClasses);
  if (notes) *notes = converted;
  EXPECT_EQ(folder.read("chosen.csv"), chosen) << "the chosen file is never changed";
  return folder.read("Class_Data.csv");
}

// Returns the InputError message, or an empty string when the text is accepted, so an empty
// expected message means acceptance.
std::string refusal(const std::string& chosen, std::optional<SurveySlot> slot,
                    const std::string& name = "chosen.csv") {
  try {
    working_copy_of(chosen, name, slot);
  } catch (const InputError& error) {
    return error.what();
  }
  return "";
}

}  // namespace

TEST(WorkingCopyTest, SpreadsheetExportsBecomeTheUtf8CommaWorkingFile) {
  const std::string from_windows = "converted from Windows-1252 to UTF-8";
  const std::string from_utf16 = "converted from UTF-16 to UTF-8";
  const std::string from_semicolons = "read as semicolon-separated and written with commas";
  const std::vector<Conversion> conversions = {
      {"UTF-8 with commas", kCommaExport, {}},
      {"UTF-16 little-endian with a byte-order mark",
       utf16(kCommaExport, true, true),
       {from_utf16}},
      {"UTF-16 big-endian with a byte-order mark", utf16(kCommaExport, false, true), {from_utf16}},
      {"UTF-16 little-endian without a byte-order mark",
       utf16(kCommaExport, true, false),
       {from_utf16}},
      {"Windows-1252", kWindows1252Export, {from_windows}},
      {"semicolons", kSemicolonExport, {from_semicolons}},
      {"UTF-16 with semicolons",
       utf16(kSemicolonExport, true, true),
       {from_utf16, from_semicolons}},
  };
  // The expected working file is what the UTF-8 comma export itself becomes. Every other form must
  // match it byte for byte, and its own notes must be empty. When a form needs two conversions,
  // the UTF-16 note comes before the separator note.
  const std::string expected = working_file_of(kCommaExport, nullptr);
  for (const Conversion& conversion : conversions) {
    SCOPED_TRACE(conversion.name);
    std::vector<std::string> notes;
    EXPECT_EQ(working_file_of(conversion.chosen, &notes), expected);
    EXPECT_EQ(notes, conversion.notes);
  }
}

// Names in other code pages: converted when the text reads as words in one
// code page alone, refused (naming the likely ones) when it reads in two.
TEST(WorkingCopyTest, CentralEuropeanAndCyrillicNamesAreConvertedOrAskedAbout) {
  struct Case {
    const char* name;
    std::string chosen;
    std::string text;    // empty: refused
    std::string answer;  // the note, or the refusal
  };
  const std::string header = "Name,Course\r\n";
  const std::vector<Case> cases = {
      {"Polish in Windows-1250", header + "\xA3ukasz \xAF\xF3\xB3\xE6,60144 English\r\n",
       header + "\xC5\x81ukasz \xC5\xBB\xC3\xB3\xC5\x82\xC4\x87,60144 English\r\n",
       "converted from Windows-1250 to UTF-8"},
      {"Russian in Windows-1251", header + "\xC8\xE2\xE0\xED \xCF\xE5\xF2\xF0\xEE\xE2,60144\r\n",
       header +
           "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD \xD0\x9F\xD0\xB5\xD1\x82\xD1\x80\xD0\xBE\xD0\xB2,60144"
           "\r\n",
       "converted from Windows-1251 to UTF-8"},
      {"Czech in Windows-1250, which reads as words in Windows-1252 too",
       header + "Ji\xF8\xED Dvo\xF8\xE1k,60144 English\r\n",
       header + "Ji\xC5\x99\xC3\xAD Dvo\xC5\x99\xC3\xA1k,60144 English\r\n",
       "converted from Windows-1250 to UTF-8"},
      {"a Danish name, as likely Czech",
       header + "S\xF8ren \xC5"
                "berg,60144 English\r\n",
       "",
       "chosen.csv is not UTF-8 text, and its encoding is not clear: it may be Windows-1252 "
       "(Western European) or Windows-1250 (Central European): save it from the spreadsheet as "
       "CSV UTF-8 and upload that"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An empty expected text marks a refusal, and answer then holds the message instead of a note.
    if (c.text.empty()) {
      EXPECT_EQ(refusal(c.chosen, std::nullopt), c.answer);
      continue;
    }
    // working_copy_of works on the bytes in memory and returns the converted text and its notes
    // without writing a file.
    const WorkingCopy copy = working_copy_of(c.chosen, "chosen.csv", std::nullopt);
    EXPECT_EQ(copy.text, c.text);
    EXPECT_EQ(copy.notes, std::vector<std::string>{c.answer});
  }
}

TEST(WorkingCopyTest, UnicodeTextStrayZerosAndSeparatorsAreReadAsMeant) {
  // sizeof counts the terminating NUL, so subtracting one keeps the embedded zero byte but not the
  // terminator. Building the string from the pointer alone would stop at the zero.
  constexpr char kZeroByteText[] = "Name,Course\nJo\0e,60144 English\n";
  const std::string kWithZeroByte(kZeroByteText, sizeof kZeroByteText - 1);
  std::string semicolon_survey = "Time;Name;\"Which course, first?\";\"And, second?\"\r\n";
  for (int row = 0; row < 4; ++row) semicolon_survey += "1;Jo;60144 English;60221 Art\r\n";
  // The expected comma text quotes each field that holds a comma and ends each row with LF where
  // the source had CRLF.
  const std::string comma_survey = "Time,Name,\"Which course, first?\",\"And, second?\"\n" +
                                   std::string("1,Jo,60144 English,60221 Art\n") +
                                   "1,Jo,60144 English,60221 Art\n1,Jo,60144 English,60221 Art\n" +
                                   "1,Jo,60144 English,60221 Art\n";
  struct Case {
    const char* name;
    std::string chosen;
    std::string text;
    std::vector<std::string> notes;
  };
  const std::vector<Case> cases = {
      {"Unicode text: UTF-16, tab-separated",
       utf16("Name\tCourse\r\nJo\t60144, English\r\n", true, true),
       "Name,Course\nJo,\"60144, English\"\n",
       {"converted from UTF-16 to UTF-8", "read as tab-separated and written with commas"}},
      {"semicolons with commas in the questions",
       semicolon_survey,
       comma_survey,
       {"read as semicolon-separated and written with commas"}},
      {"UTF-8 with one zero byte", kWithZeroByte, kWithZeroByte, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const WorkingCopy copy = working_copy_of(c.chosen, "chosen.csv", std::nullopt);
    EXPECT_EQ(copy.text, c.text);
    EXPECT_EQ(copy.notes, c.notes);
  }
}

TEST(WorkingCopyTest, TeachersOfOneNameAreNotedAtUpload) {
  // 31 commas give a 32-field header. Each row has two fields, a name, then 29 more commas, so it
  // also has 32 fields. Ann Lee appears twice and gives one note, and the empty name gives no
  // note.
  std::string teachers = std::string(31, ',') + "\n";
  for (const char* name : {"Ann Lee", "Bo Park", "Ann Lee", ""}) {
    teachers += std::string("2026/08/20,a@b,") + name + std::string(29, ',') + "\n";
  }
  const WorkingCopy copy = working_copy_of(teachers, "teachers.csv", SurveySlot::kTeachers);
  EXPECT_EQ(copy.notes, std::vector<std::string>{"two teachers named Ann Lee share one timetable: "
                                                 "the run tells teachers apart by name only"});
}

TEST(WorkingCopyTest, LatinOneWithoutWindowsCharactersIsNamedSo) {
  // These bytes are noted as Latin-1, while the export in the first test is noted as Windows-1252.
  const WorkingCopy copy =
      working_copy_of("Name,Course\nRen\xE9 D\xFCrr,60144 English\n", "latin.csv", std::nullopt);
  EXPECT_EQ(copy.text, "Name,Course\nRen\xC3\xA9 D\xC3\xBCrr,60144 English\n");
  EXPECT_EQ(copy.notes, std::vector<std::string>{"converted from Latin-1 (ISO-8859-1) to UTF-8"});
}

TEST(WorkingCopyTest, SemicolonsAreReadAsTheTableReaderReadsCommas) {
  struct Case {
    const char* semicolons;
    const char* commas;
  };
  // Quoting follows the table reader's rules. Quotes that are no longer needed are dropped, and a
  // field holding doubled quotes stays quoted. "quoted"rest joins into quotedrest. A trailing
  // empty field and a blank line are kept. The byte-order mark stays at the start while the quotes
  // around Name go.
  const std::vector<Case> cases = {
      {"a;b;c\n1;;3", "a,b,c\n1,,3"},
      {"a;b;\n", "a,b,\n"},
      {"a;b\n\n1;2\n", "a,b\n\n1,2\n"},
      {"\"x;y\";\"say \"\"hi\"\"\";z\n", "x;y,\"say \"\"hi\"\"\",z\n"},
      {"\"quoted\"rest;b\n", "quotedrest,b\n"},
      {"\xEF\xBB\xBF\"Name\";Code\n", "\xEF\xBB\xBFName,Code\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.semicolons);
    const WorkingCopy copy = working_copy_of(c.semicolons, "s.csv", std::nullopt);
    EXPECT_EQ(copy.text, c.commas);
  }
  // A comma export whose questions hold a few semicolons stays as it is.
  const std::string questions = "Time,Name,\"Which; in order\",Other;one,Last\n1,2,3,4,5\n";
  EXPECT_EQ(working_copy_of(questions, "q.csv", std::nullopt).text, questions);
}

TEST(WorkingCopyTest, WorkbooksAndUnreadableEncodingsAreRefused) {
  const std::string workbook =
      "book.csv: this is a spreadsheet workbook: save it as CSV UTF-8 and upload that";
  // Three workbook forms are refused with the same message, whatever slot they were chosen for.
  const std::string xlsx = std::string("PK\x03\x04\x14\0\x06\0", 8) + "[Content_Types].xml";
  const std::string ods = std::string("PK\x03\x04\x14\0\0\0", 8) +
                          "mimetypeapplication/vnd.oasis.opendocument.spreadsheetPK";
  const std::string xls = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + std::string(64, '\0');
  for (const std::string& bytes : {xlsx, ods, xls}) {
    EXPECT_EQ(refusal(bytes, SurveySlot::kTeachers, "book.csv"), workbook);
  }
  // The directory at the end of the archive names the workbook's members.
  const std::string late_xlsx = std::string("PK\x03\x04\x14\0\x06\0", 8) + "xl/media/a.png" +
                                std::string(8192, 'x') + "PK\x01\x02[Content_Types].xml";
  EXPECT_EQ(refusal(late_xlsx, SurveySlot::kTeachers, "book.csv"), workbook);
  // A lone half of a UTF-16 pair on line 2.
  std::string broken = utf16("Name\nJo", true, true);
  broken += std::string("\x3D\xD8", 2);
  broken += utf16("\n", true, false);
  EXPECT_EQ(refusal(broken, std::nullopt),
            "chosen.csv holds a broken character (half of a UTF-16 pair) on line 2: save it from "
            "the spreadsheet as CSV UTF-8 and upload that");
  // A zip archive without workbook members gets its own message, not the workbook one.
  EXPECT_EQ(refusal(std::string("PK\x03\x04", 4) + "data.txt", std::nullopt, "z.csv"),
            "z.csv is a zip archive, not a CSV export: unpack it, or save the spreadsheet as "
            "CSV UTF-8 and upload that");
  // UTF-8 with a stray byte: converting it would garble every accent.
  EXPECT_EQ(refusal("\xEF\xBB\xBF"
                    "caf\xE9\n",
                    std::nullopt),
            "chosen.csv is UTF-8 text with bytes that are not UTF-8, first on line 1: save it "
            "from the spreadsheet as CSV UTF-8 and upload that");
  EXPECT_EQ(refusal("Name,Other\nRen\xC3\xA9,Jos\xE9\n", std::nullopt),
            "chosen.csv is UTF-8 text with bytes that are not UTF-8, first on line 2: save it "
            "from the spreadsheet as CSV UTF-8 and upload that");
}

// Column counts identify each export: the teachers' has 32 and the class list has 6. The students'
// export has Time, Email, Name and Q3 to Q43, giving 44. A 4-column student export is accepted
// because column D holds a course code, but it is refused as a class list. Empty files, blank
// lines under a byte-order mark and a header with no rows each get their own message.
TEST(WorkingCopyTest, AFileIsCheckedAgainstItsSlot) {
  const std::string teachers = std::string(31, ',') + "\n2026/08/20" + std::string(31, ',') + "\n";
  const std::string classes = "Code,Course,T1,T2,T3,Capacity\n60144,English 9,y,,,30\n";
  std::string students = "Time,Email,Name";
  for (int c = 3; c < 44; ++c) students += ",Q" + std::to_string(c);
  students += "\n1,a@b,Jo,60144 English 9" + std::string(40, ',') + "\n";
  const std::string short_students = "Time,Email,Name,Q1\n1,a@b,Jo,60144 English 9\n";
  struct Case {
    const char* name;
    std::string text;
    SurveySlot slot;
    std::string message;  // empty: accepted
  };
  const std::vector<Case> cases = {
      {"teachers as teachers", teachers, SurveySlot::kTeachers, ""},
      {"classes as classes", classes, SurveySlot::kClasses, ""},
      {"students as students", students, SurveySlot::kStudents, ""},
      {"a short student export", short_students, SurveySlot::kStudents, ""},
      {"teachers as students", teachers, SurveySlot::kStudents,
       "teachers_2026.csv looks like the teachers' survey export (32 columns), not the "
       "students'"},
      {"teachers as classes", teachers, SurveySlot::kClasses,
       "teachers_2026.csv looks like the teachers' survey export (32 columns), not the class "
       "list"},
      {"classes as teachers", classes, SurveySlot::kTeachers,
       "teachers_2026.csv looks like the class list (6 columns), not the teachers'"},
      {"classes as students", classes, SurveySlot::kStudents,
       "teachers_2026.csv looks like the class list (6 columns), not the students'"},
      {"students as teachers", students, SurveySlot::kTeachers,
       "teachers_2026.csv looks like the students' survey export (44 columns), not the "
       "teachers'"},
      {"students as classes", students, SurveySlot::kClasses,
       "teachers_2026.csv looks like the students' survey export (44 columns), not the class "
       "list"},
      {"a short student export as classes", short_students, SurveySlot::kClasses,
       "teachers_2026.csv has 4 columns, but the class list has exactly 6: code, course name, "
       "T1, T2, T3, capacity"},
      {"no codes in the request columns", "Time,Email,Name,Q1\n1,a@b,Jo,English\n",
       SurveySlot::kStudents,
       "teachers_2026.csv has 4 columns, but the students' survey export has the students' "
       "names in column C and their course requests from column D on"},
      {"an empty file", "", SurveySlot::kTeachers,
       "teachers_2026.csv is empty: choose the export that holds the answers"},
      {"blank lines only", "\xEF\xBB\xBF\r\n\r\n", SurveySlot::kClasses,
       "teachers_2026.csv is empty: choose the export that holds the answers"},
      {"a header only", "Code,Course,T1,T2,T3,Capacity\n", SurveySlot::kClasses,
       "teachers_2026.csv has a header line but no rows under it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(refusal(c.text, c.slot, "teachers_2026.csv"), c.message);
  }
}

}  // namespace tessivane::testing
