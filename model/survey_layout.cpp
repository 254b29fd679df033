/*
 * Checks that an uploaded survey export fits the slot it was chosen for. Blank text is refused
 * first, then the text is parsed as a table, and its column count alone picks a matching slot. A
 * match to the chosen slot passes. A match to another slot raises an error naming that layout. No
 * match raises an error stating the slot's requirement, unless the chosen slot is the students'
 * and a request column holds a digit run of at least four characters.
 */
#include "model/survey_layout.h"

#include <array>
#include <optional>

#include "model/digit_runs.h"
#include "model/input_error.h"
#include "model/table_reader.h"

namespace tessivane {

namespace {

constexpr std::size_t kTeacherColumns = 32;
constexpr std::size_t kClassColumns = 6;
constexpr std::size_t kStudentColumns = 44;
// Names in column C, requests from column D on.
constexpr std::size_t kFirstStudentRequestColumn = 3;
constexpr std::size_t kShortestCode = 4;

struct SlotLayout {
  SurveySlot slot;
  const char* name;         // "the teachers' survey export"
  const char* short_name;   // how "not the …" names it
  const char* requirement;  // what the slot needs, when the file fits nothing
};

constexpr std::array<SlotLayout, 3> kLayouts = {{
    {SurveySlot::kTeachers, "the teachers' survey export", "the teachers'",
     "the teachers' survey export has exactly 32"},
    {SurveySlot::kClasses, "the class list", "the class list",
     "the class list has exactly 6: code, course name, T1, T2, T3, capacity"},
    {SurveySlot::kStudents, "the students' survey export", "the students'",
     "the students' survey export has the students' names in column C and their course "
     "requests from column D on"},
}};

// Indexes kLayouts by the enum's value, so the array must stay in the enum's order: teachers,
// classes, students.
const SlotLayout& layout_of(SurveySlot slot) { return kLayouts[static_cast<std::size_t>(slot)]; }

// The slot whose layout the table has, by its column count alone.
std::optional<SurveySlot> slot_by_columns(const Table& table) {
  const std::size_t columns = table.column_count();
  if (columns == kTeacherColumns) return SurveySlot::kTeachers;
  if (columns == kClassColumns) return SurveySlot::kClasses;
  // Students need 44 or more columns, so 44 never collides with teachers (exactly 32) or classes
  // (exactly 6), while 33 to 43 columns match nothing.
  if (columns >= kStudentColumns) return SurveySlot::kStudents;
  return std::nullopt;
}

bool names_course_codes(const Table& table) {
  for (std::size_t c = kFirstStudentRequestColumn; c < table.column_count(); ++c) {
    for (const CellValue& cell : table.columns[c]) {
      if (!cell.is_text()) continue;
      for (const std::string& run : digit_runs(cell.as_text())) {
        if (character_count(run) >= kShortestCode) return true;
      }
    }
  }
  return false;
}

bool fits_own_slot_anyway(const Table& table, SurveySlot slot) {
  return slot == SurveySlot::kStudents && table.column_count() > kFirstStudentRequestColumn &&
         names_course_codes(table);
}

bool is_blank(std::string_view text) {
  // A file holding only a UTF-8 byte-order mark and whitespace counts as blank, so it gets the
  // empty-file message instead of a parse error.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

std::string column_count_text(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " column" : " columns");
}

}  // namespace

void check_survey_slot(std::string_view text, SurveySlot slot, const std::string& file_name) {
  if (is_blank(text)) {
    throw InputError(file_name + " is empty: choose the export that holds the answers");
  }
  const Table table = parse_table(text, file_name);
  if (table.row_count == 0) {
    throw InputError(file_name + " has a header line but no rows under it");
  }
  const std::optional<SurveySlot> fitting = slot_by_columns(table);
  // An empty optional never equals a slot, so a table matching no layout falls through to the
  // checks below.
  if (fitting == slot) return;
  if (fitting) {
    const SlotLayout& looks_like = layout_of(*fitting);
    throw InputError(file_name + " looks like " + looks_like.name + " (" +
                     column_count_text(table.column_count()) + "), not " +
                     layout_of(slot).short_name);
  }
  if (fits_own_slot_anyway(table, slot)) return;
  throw InputError(file_name + " has " + column_count_text(table.column_count()) + ", but " +
                   layout_of(slot).requirement);
}

}  // namespace tessivane
