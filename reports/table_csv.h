// A text table as a CSV file for people: UTF-8 with a byte-order mark (so a
// spreadsheet that guesses the encoding reads accents right), a header line, rows
// ending in CR LF, cells quoted as in the schedule files. Names and course
// names come from a survey, so a cell that a spreadsheet would run as a
// formula (beginning with =, +, -, @, a tab or a CR) gets a leading
// apostrophe and stays text, and a NUL shows as the symbol for it (␀).
#pragma once

#include <string>

#include "reports/csv_file.h"
#include "reports/export_tables.h"

namespace tessivane {

std::string table_csv_text(const TextTable& table);

}  // namespace tessivane
