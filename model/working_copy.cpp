#include "model/working_copy.h"

#include "model/export_format.h"
#include "model/text_encoding.h"

namespace tessivane {

WorkingCopy working_copy_of(std::string_view chosen_bytes, const std::string& file_name,
                            std::optional<SurveySlot> slot) {
  refuse_workbook(chosen_bytes, file_name);
  Utf8Text utf8 = text_as_utf8(chosen_bytes, file_name);
  WorkingCopy copy{std::move(utf8.text), {}};
  if (!utf8.note.empty()) copy.notes.push_back(std::move(utf8.note));
  const char separator = field_separator(copy.text);
  if (separator != ',') {
    copy.text = separated_to_commas(copy.text, separator);
    copy.notes.push_back(separator == ';' ? "read as semicolon-separated and written with commas"
                                          : "read as tab-separated and written with commas");
  }
  if (slot) check_survey_slot(copy.text, *slot, file_name);
  return copy;
}

}  // namespace tessivane
