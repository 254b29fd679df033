// The schedule files: rows of cells, each cell the plain form of its value,
// separated by commas, every row ending in CR LF, with no header row. Names
// come from a survey, so a cell a spreadsheet would run as a formula gets a
// leading apostrophe and stays text.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "model/value.h"

namespace tessivane {

using CsvRow = std::vector<Value>;

// A cell's text as written: enclosed in double quotes, with inner double
// quotes doubled, when it holds a comma, a double quote, a CR or a LF.
std::string csv_cell(const std::string& text);

// A text a spreadsheet would take for a formula (beginning with =, +, -, @,
// a tab or a CR) with a leading apostrophe, which keeps it text; any other
// text as it is.
std::string formula_guarded(const std::string& text);

// The whole file's text, every cell guarded. A row of one empty cell is written as "" so that it
// is not an empty line.
std::string csv_text(const std::vector<CsvRow>& rows);

// Writes the file whole or not at all; the previous file survives a failure.
void write_csv(const std::filesystem::path& file, const std::vector<CsvRow>& rows);

}  // namespace tessivane
