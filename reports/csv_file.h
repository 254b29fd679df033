// The schedule files: rows of cells, each cell the plain form of its value,
// separated by commas, every row ending in CR LF, with no header row.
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

// The whole file's text. A row of one empty cell is written as "" so that it
// is not an empty line.
std::string csv_text(const std::vector<CsvRow>& rows);

// Writes the file whole or not at all; the previous file survives a failure.
void write_csv(const std::filesystem::path& file, const std::vector<CsvRow>& rows);

}  // namespace tessivane
