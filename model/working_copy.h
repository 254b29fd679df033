// What a chosen survey export becomes in its working file: UTF-8 text with
// comma-separated fields, the form the student data check and the run read.
// Exports saved in another encoding or with semicolons are converted, each
// conversion noted for the user; workbooks and files that do not fit their
// slot are refused before any working file is touched.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/survey_layout.h"

namespace tessivane {

struct WorkingCopy {
  std::string text;
  // One short sentence per conversion ("converted from UTF-16 to UTF-8"), in
  // the order they were made; empty for a UTF-8 comma-separated export.
  std::vector<std::string> notes;
};

// Raises an InputError naming `file_name` for a workbook, an encoding that
// cannot be read (UnclearEncoding when the user may pick one), and, when a
// slot is given, a file that does not fit it (see check_survey_slot).
// `encoding` ("windows-1250") is the one the user picked for a file whose
// encoding is unclear; empty: found from the bytes.
WorkingCopy working_copy_of(std::string_view chosen_bytes, const std::string& file_name,
                            std::optional<SurveySlot> slot, const std::string& encoding = {});

// The first five names (course names for the class list) of the file read
// in `encoding`, for the user to judge whether it is the right one.
std::vector<std::string> names_read_as(std::string_view chosen_bytes, const std::string& encoding,
                                       SurveySlot slot);

}  // namespace tessivane
