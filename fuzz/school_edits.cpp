/*
 * Turns fuzz bytes into a SchoolDescription and applies it to the tables of a generated sample
 * school. decode_school reads five header bytes, then one Edit per four-byte group.
 * apply_description first trims the student and teacher rows, then runs each edit through
 * apply_edit in input order, so a later edit sees what earlier ones did. Every row and column
 * choice wraps a byte by modulo, so any byte value lands on an existing data row (row 0 is the
 * header) or a column that cell() creates. describe prints the decoded description in readable
 * form.
 */
#include "fuzz/school_edits.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "tools/school_maker.h"

namespace tessivane::fuzzing {

namespace {

// Students in each generated sample school, and so the upper bound of students_kept.
constexpr int kSampleStudents = 50;

// How often each kind is drawn: the edits that keep a school schedulable come
// more often than those that make the run stop, so that most inputs still
// reach the schedule files.
constexpr std::array<EditKind, 32> kEditsByWeight = {
    EditKind::kBlankCell,       EditKind::kBlankCell,     EditKind::kBlankCell,
    EditKind::kDuplicateRow,    EditKind::kDuplicateRow,  EditKind::kDeleteRow,
    EditKind::kDeleteRow,       EditKind::kSwapRows,      EditKind::kCopyCell,
    EditKind::kCopyCell,        EditKind::kSwapCells,     EditKind::kCapacity,
    EditKind::kCapacity,        EditKind::kCapacity,      EditKind::kTrimesterFlag,
    EditKind::kTrimesterFlag,   EditKind::kTrimesterFlag, EditKind::kTeacherRequests,
    EditKind::kTeacherRequests, EditKind::kRetarget,      EditKind::kRetarget,
    EditKind::kRetarget,        EditKind::kRetarget,      EditKind::kOddCode,
    EditKind::kOddCode,         EditKind::kMissingMarker, EditKind::kMissingMarker,
    EditKind::kAwkwardText,     EditKind::kAwkwardText,   EditKind::kTruncateCell,
    EditKind::kEmptyRow,        EditKind::kExtraCell,
};

// Indexed by the EditKind value in describe, so the order must follow the enum's declaration.
constexpr std::array<std::string_view, 16> kEditNames = {
    "blank cell",       "duplicate row", "delete row", "swap rows",
    "copy cell",        "swap cells",    "capacity",   "trimester flag",
    "teacher requests", "retarget",      "odd code",   "missing marker",
    "awkward text",     "truncate cell", "empty row",  "extra cell",
};

// Indexed by the WorkingFile value, in the enum's order.
constexpr std::array<std::string_view, 3> kFileNames = {"teachers", "classes", "students"};

// Capacities that are not a plain number of seats: texts a spreadsheet lets
// through, and numbers at the edges (none, below one, huge, infinite).
constexpr std::array<std::string_view, 16> kOddCapacities = {
    "",      "0",   "-4",   "0.5",   "NA",     "30 seats", " 30", "30.0",
    "1e308", "inf", "1000", "3.0e1", "thirty", "2",        "9",   "\xD9\xA3\xD9\xA0",
};

// Plain "y" appears three times and blank twice, so the common forms are the likeliest picks.
constexpr std::array<std::string_view, 16> kTrimesterFlags = {
    "y",  "y",  "y", "",  "",     "Y",  "n",  "yes",
    " y", "y ", "x", "1", "TRUE", "NA", "yy", "\xEF\xBD\x99",
};

constexpr std::array<std::string_view, 16> kTeacherRequests = {
    "20",
    "20 - no request",
    "21",
    "22",
    "23",
    "24",
    "21, 22",
    "23 (same period all year)",
    "24 - back to back",
    "",
    "99",
    "2",
    "21 22 23 24",
    "20, 20",
    "-21",
    "\xEF\xBC\x92\xEF\xBC\x91",
};

constexpr std::array<std::string_view, 8> kMissingMarkers = {"NA",  "N/A",  "#N/A", "NULL",
                                                             "nan", "None", "<NA>", "-nan"};

// Fifteen entries, so pick wraps the value modulo 15.
constexpr std::array<std::string_view, 15> kAwkwardTexts = {
    "English, 9",  "say \"hi\"",
    "two\nlines",  " ",
    "\xC3\xA9",    "\t",
    "601 English", "12345678901234567890123",
    "-1",          "0",
    "1.5",         "TRUE",
    "y",           "\xCE\xA9 60111",
    "\r",
};

// The number of forms odd_code distinguishes: cases 0 to 10 plus the default.
constexpr int kCodeForms = 12;

template <std::size_t N>
std::string pick(const std::array<std::string_view, N>& texts, std::uint8_t value) {
  // Wraps any byte onto the table; for example, value 20 on 16 texts picks index 4.
  return std::string(texts[value % N]);
}

// Each ASCII digit written as the same digit of another script, whose UTF-8
// form is `lead` followed by `first_digit` + d.
std::string with_other_digits(const std::string& code, std::string_view lead,
                              unsigned char first_digit) {
  std::string converted;
  for (char ch : code) {
    // Non-digit characters, including the bytes of multi-byte UTF-8 text (negative where char is
    // signed), are copied unchanged.
    if (ch < '0' || ch > '9') {
      converted += ch;
      continue;
    }
    converted += lead;
    // Each digit becomes two bytes; digit 7 becomes lead followed by first_digit + 7.
    converted += static_cast<char>(first_digit + (ch - '0'));
  }
  return converted;
}

// A course code as a spreadsheet, a keyboard or a careless export leaves it.
std::string odd_code(const std::string& code, int form) {
  // Forms 1, 8 and 9 guard against an empty code; forms 10 and the default ignore the code
  // entirely.
  switch (form) {
    case 0:
      return code + ".0";
    case 1:
      return code.empty() ? code : code.substr(0, code.size() - 1);
    case 2:
      return code + "0";
    case 3:
      return with_other_digits(code, "\xD9", 0xA0);  // Arabic-Indic
    case 4:
      return with_other_digits(code, "\xEF\xBC", 0x90);  // full-width
    case 5:
      return " " + code;
    case 6:
      return code + " " + code;
    case 7:
      return "0" + code;
    case 8:
      return code.empty() ? "5" : "5" + code.substr(1);  // a prep code
    case 9:
      return "6094" + (code.empty() ? std::string("0") : code.substr(code.size() - 1));
    case 10:
      return "61023";
    default:
      return "60920";
  }
}

// Any value other than teachers or classes maps to the student file.
CsvRows& table_of(SchoolTables& school, WorkingFile file) {
  switch (file) {
    case WorkingFile::kTeachers:
      return school.teachers;
    case WorkingFile::kClasses:
      return school.classes;
    default:
      return school.students;
  }
}

// Row 0 is the header, so data exists only from the second row on.
bool has_data_rows(const CsvRows& table) { return table.size() > 1; }

std::size_t data_row(const CsvRows& table, std::uint8_t selector) {
  // Requires at least one data row, or the modulo divides by zero; the result lies in 1 to size-1.
  // With 4 rows, selector 7 gives 1 + 7 % 3 = 2.
  return 1 + selector % (table.size() - 1);
}

std::size_t any_column(const std::vector<std::string>& row, std::uint8_t selector) {
  // Returns 0 for an empty row; cell() then creates that column.
  return row.empty() ? 0 : selector % row.size();
}

// The columns where a teacher or a student names courses.
std::size_t code_column(WorkingFile file, std::uint8_t selector) {
  // Teachers name courses in columns 3 to 30, students in 3 to 43; selector 30 on the teacher file
  // gives 3 + 30 % 28 = 5.
  return file == WorkingFile::kTeachers ? 3 + selector % 28u : 3 + selector % 41u;
}

std::string& cell(std::vector<std::string>& row, std::size_t column) {
  // Pads with empty cells, so an edit may reach past the header's width.
  if (row.size() <= column) row.resize(column + 1);
  return row[column];
}

// Mostly whole numbers of seats. Fractions come in quarters from 8.25: closer
// to the eight seats of head-room a class asks for sections by the thousand,
// and one input would take minutes.
std::string capacity_text(std::uint8_t value) {
  // Values 0 to 159 give 1 to 40 seats.
  if (value < 160) return std::to_string(1 + value % 40);
  if (value < 192) {
    constexpr std::array<std::string_view, 4> kQuarters = {"", ".25", ".5", ".75"};
    // Values 160 to 191 give 33 to 64 quarters: 160 yields "8.25", 161 yields "8.5", 163 yields
    // "9".
    const int quarters = 33 + (value - 160);
    return std::to_string(quarters / 4) + std::string(kQuarters[quarters % 4]);
  }
  // Values 192 to 255 give 0 to 63, which pick wraps over the 16 odd capacities.
  return pick(kOddCapacities, static_cast<std::uint8_t>(value - 192));
}

// A class of the class file as a student's answer names it: "60144 English 9".
std::string class_answer(const CsvRows& classes, std::uint8_t selector) {
  // The caller checks that the class file has a data row. A row with a single cell yields just its
  // code.
  const auto& row = classes[data_row(classes, selector)];
  if (row.size() < 2) return row.empty() ? "" : row[0];
  return row[0] + " " + row[1];
}

std::string class_code(const CsvRows& classes, std::uint8_t selector) {
  const auto& row = classes[data_row(classes, selector)];
  return row.empty() ? "" : row[0];
}

void apply_edit(const Edit& edit, SchoolTables& school) {
  CsvRows& table = table_of(school, edit.file);
  // A table without even a header has nothing to edit.
  if (table.empty()) return;
  if (edit.kind == EditKind::kEmptyRow) {
    // The position can equal the table's size, so the empty row may be appended; this works when
    // only the header is present.
    const auto at = static_cast<std::ptrdiff_t>(1 + edit.row % table.size());
    table.insert(table.begin() + at, std::vector<std::string>(table.front().size()));
    return;
  }
  if (!has_data_rows(table)) return;
  const std::size_t r = data_row(table, edit.row);
  auto& row = table[r];
  switch (edit.kind) {
    case EditKind::kBlankCell:
      cell(row, any_column(row, edit.other)).clear();
      break;
    case EditKind::kDuplicateRow:
      // The copy is made before insert runs, so reallocation cannot spoil the source.
      table.insert(table.begin() + static_cast<std::ptrdiff_t>(r) + 1, std::vector(row));
      break;
    case EditKind::kDeleteRow:
      table.erase(table.begin() + static_cast<std::ptrdiff_t>(r));
      break;
    case EditKind::kSwapRows:
      // When both selectors hit the same row, nothing changes.
      std::swap(row, table[data_row(table, edit.other)]);
      break;
    case EditKind::kCopyCell: {
      const auto& source = table[data_row(table, edit.other)];
      const std::size_t column = any_column(row, edit.value);
      // Columns past the end of the source row become blank.
      cell(row, column) = column < source.size() ? source[column] : "";
      break;
    }
    case EditKind::kSwapCells:
      if (!row.empty())
        std::swap(row[any_column(row, edit.other)], row[any_column(row, edit.value)]);
      break;
    case EditKind::kCapacity:
      // Column 5 of the class file.
      cell(row, 5) = capacity_text(edit.value);
      break;
    case EditKind::kTrimesterFlag:
      // One of columns 2 to 4.
      cell(row, 2 + edit.other % 3u) = pick(kTrimesterFlags, edit.value);
      break;
    case EditKind::kTeacherRequests:
      // Column 31 of the teacher file.
      cell(row, 31) = pick(kTeacherRequests, edit.value);
      break;
    case EditKind::kRetarget:
      // Skipped when the class file has no data row to name.
      if (has_data_rows(school.classes)) {
        cell(row, code_column(edit.file, edit.other)) = class_answer(school.classes, edit.value);
      }
      break;
    case EditKind::kOddCode: {
      const int form = edit.value % kCodeForms;
      if (edit.file == WorkingFile::kClasses) {
        cell(row, 0) = odd_code(row.empty() ? "" : row[0], form);
      } else if (has_data_rows(school.classes)) {
        // The low part of the value picks the form and the quotient picks the class; value 30
        // gives form 6 and selector 2.
        const auto selector = static_cast<std::uint8_t>(edit.value / kCodeForms);
        cell(row, code_column(edit.file, edit.other)) =
            odd_code(class_code(school.classes, selector), form);
      }
      break;
    }
    case EditKind::kMissingMarker:
      cell(row, any_column(row, edit.other)) = pick(kMissingMarkers, edit.value);
      break;
    case EditKind::kAwkwardText:
      cell(row, any_column(row, edit.other)) = pick(kAwkwardTexts, edit.value);
      break;
    case EditKind::kTruncateCell: {
      std::string& text = cell(row, any_column(row, edit.other));
      // Keeps from 0 to all characters; "English" with value 20 keeps 20 % 8 = 4, "Engl".
      text.resize(std::min<std::size_t>(text.size(), edit.value % (text.size() + 1)));
      break;
    }
    case EditKind::kExtraCell:
      // Sets the row to one more cell than the header, padding with "x"; a row already longer is
      // cut to that length.
      row.resize(table.front().size() + 1, "x");
      break;
    case EditKind::kEmptyRow:
      // Handled before the data-row check, since it needs none.
      break;
  }
}

// Which file an edit touches: fixed for the edits of one column, else chosen
// by the kind byte. Course codes are retargeted where people name them.
WorkingFile file_of(EditKind kind, std::uint8_t kind_byte) {
  switch (kind) {
    case EditKind::kCapacity:
    case EditKind::kTrimesterFlag:
      return WorkingFile::kClasses;
    case EditKind::kTeacherRequests:
      return WorkingFile::kTeachers;
    default:
      break;
  }
  // The quotient by 32 is independent of the kind's index; byte 200 gives kind index 8 (copy cell)
  // and file 200 / 32 % 3 = 0, teachers.
  const auto file = static_cast<WorkingFile>(kind_byte / kEditsByWeight.size() % 3);
  // Class rows name no other class, so retargeting moves to the student file.
  if (kind == EditKind::kRetarget && file == WorkingFile::kClasses) return WorkingFile::kStudents;
  return file;
}

}  // namespace

SchoolDescription decode_school(const std::uint8_t* data, std::size_t size) {
  // Bytes past the end read 0, so empty input decodes to sample school 0 with one student and no
  // edits.
  const auto byte = [&](std::size_t at) -> std::uint8_t { return at < size ? data[at] : 0; };
  SchoolDescription description;
  description.sample_school = byte(0) % kSampleSchools;
  description.students_kept = 1 + byte(1) % kSampleStudents;
  description.teachers_left_out = byte(2) % 4;
  // A 16-bit seed, byte 3 as the low byte.
  description.run_seed = static_cast<std::uint64_t>(byte(3)) | static_cast<std::uint64_t>(byte(4))
                                                                   << 8;
  // A trailing group of fewer than four bytes still makes an edit, its missing bytes taken as 0.
  for (std::size_t at = 5; at < size && description.edits.size() < kMostEdits; at += 4) {
    const EditKind kind = kEditsByWeight[byte(at) % kEditsByWeight.size()];
    description.edits.push_back(
        Edit{kind, file_of(kind, byte(at)), byte(at + 1), byte(at + 2), byte(at + 3)});
  }
  return description;
}

SchoolTables sample_school_tables(int sample_school) {
  // The school number doubles as the maker's seed, so each number always yields the same school.
  const SchoolFiles files = make_school(kSampleStudents, static_cast<std::uint64_t>(sample_school));
  return SchoolTables{split_csv(files.teacher_data), split_csv(files.class_data),
                      split_csv(files.student_data)};
}

void apply_description(const SchoolDescription& description, SchoolTables& school) {
  // Keeps the header plus students_kept rows; it never adds rows.
  school.students.resize(
      std::min(school.students.size(), static_cast<std::size_t>(1 + description.students_kept)));
  const auto left_out = static_cast<std::size_t>(description.teachers_left_out);
  // Teachers are removed from the end only while at least one teacher row stays: 5 rows with 3
  // left out leaves 2.
  if (school.teachers.size() > 1 + left_out)
    school.teachers.resize(school.teachers.size() - left_out);
  for (const Edit& edit : description.edits) apply_edit(edit, school);
}

std::string describe(const SchoolDescription& description) {
  std::string text = "sample school " + std::to_string(description.sample_school) + ", " +
                     std::to_string(description.students_kept) + " students, " +
                     std::to_string(description.teachers_left_out) +
                     " teachers left out, run seed " + std::to_string(description.run_seed) + "\n";
  for (const Edit& edit : description.edits) {
    text += "  " + std::string(kEditNames[static_cast<std::size_t>(edit.kind)]) + " in " +
            std::string(kFileNames[static_cast<std::size_t>(edit.file)]) + ": row " +
            std::to_string(edit.row) + ", other " + std::to_string(edit.other) + ", value " +
            std::to_string(edit.value) + "\n";
  }
  return text;
}

}  // namespace tessivane::fuzzing
