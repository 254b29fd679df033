/*
 * Turns the bytes of a chosen export into comma-separated UTF-8 working text. It refuses
 * workbooks, converts the encoding, rewrites other separators as commas and checks the text
 * against its slot, noting each conversion for the user. Teacher files also get a warning for each
 * repeated name in the third column. names_read_as runs the same conversion without a slot, so a
 * user can preview names in an encoding they picked.
 */
#include "model/working_copy.h"

#include "model/export_format.h"
#include "model/render.h"
#include "model/repeated_names.h"
#include "model/table_reader.h"
#include "model/text_encoding.h"

namespace tessivane {

namespace {

// The teachers' names stand in the third column.
constexpr std::size_t kTeacherNameColumn = 2;

std::vector<RepeatedName> repeated_teacher_names(const std::string& text,
                                                 const std::string& file_name) {
  const Table table = parse_table(text, file_name);
  // A file with fewer than three columns has no teacher names to compare, so nothing is reported
  // as repeated.
  if (table.column_count() <= kTeacherNameColumn) return {};
  std::vector<std::string> names;
  for (const auto& cell : table.columns[kTeacherNameColumn]) {
    // Missing cells become empty strings, so the list keeps one entry per row.
    names.push_back(cell.is_missing() ? std::string() : plain_form(cell));
  }
  return repeated_names(names);
}

}  // namespace

WorkingCopy working_copy_of(std::string_view chosen_bytes, const std::string& file_name,
                            std::optional<SurveySlot> slot, const std::string& encoding) {
  // Runs on the raw bytes, before any decoding is tried.
  refuse_workbook(chosen_bytes, file_name);
  Utf8Text utf8 = encoding.empty() ? text_as_utf8(chosen_bytes, file_name)
                                   : text_in_encoding(chosen_bytes, encoding);
  WorkingCopy copy{std::move(utf8.text), {}};
  if (!utf8.note.empty()) copy.notes.push_back(std::move(utf8.note));
  // The separator is found after conversion, so detection sees UTF-8 text.
  const char separator = field_separator(copy.text);
  if (separator != ',') {
    copy.text = separated_to_commas(copy.text, separator);
    copy.notes.push_back(separator == ';' ? "read as semicolon-separated and written with commas"
                                          : "read as tab-separated and written with commas");
  }
  if (slot) check_survey_slot(copy.text, *slot, file_name);
  // Comparing an optional with a value is false when the optional is empty, so this runs only for
  // the teacher slot.
  if (slot == SurveySlot::kTeachers) {
    for (const auto& repeated : repeated_teacher_names(copy.text, file_name)) {
      copy.notes.push_back(shared_timetable_warning(repeated));
    }
  }
  return copy;
}

std::vector<std::string> names_read_as(std::string_view chosen_bytes, const std::string& encoding,
                                       SurveySlot slot) {
  constexpr std::size_t kShown = 5;
  const std::size_t column = slot == SurveySlot::kClasses ? 1 : kTeacherNameColumn;
  // With no slot, no slot check runs, and a wrong encoding shows up as garbled names rather than
  // as an error about the file's layout.
  const WorkingCopy copy = working_copy_of(chosen_bytes, "", std::nullopt, encoding);
  const Table table = parse_table(copy.text, "");
  std::vector<std::string> names;
  if (table.column_count() <= column) return names;
  for (const auto& cell : table.columns[column]) {
    // Stops at five names and skips missing cells, so a short column returns fewer.
    if (names.size() == kShown) break;
    if (!cell.is_missing()) names.push_back(plain_form(cell));
  }
  return names;
}

}  // namespace tessivane
