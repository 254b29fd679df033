// The three survey exports a school scheduler uploads, told apart by their
// layout: the teachers' export has exactly 32 columns, the class list exactly
// 6, and the students' export 44 or more, its names in the third column and
// course codes in the columns after it. Checking a chosen file against the
// slot it was chosen for catches a file uploaded in the wrong slot before it
// replaces a working file, instead of at the end of a run or not at all.
#pragma once

#include <string>
#include <string_view>

namespace tessivane {

enum class SurveySlot { kTeachers, kClasses, kStudents };

// Raises an InputError naming `file_name` when `text` (UTF-8, comma
// separated) is empty or has no row under its header, when it cannot be
// read as a table, when it fits another slot's layout (the message names
// that slot: "teachers_2026.csv looks like the teachers' survey export (32
// columns), not the students'") or when it does not fit `slot`'s layout.
// The students' slot also takes fewer than 44 columns, as the run does, when
// the request columns name course codes.
void check_survey_slot(std::string_view text, SurveySlot slot, const std::string& file_name);

}  // namespace tessivane
