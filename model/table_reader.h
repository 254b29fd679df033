// Reads a CSV export of a survey spreadsheet into a table of typed columns.
//
// The first line is the header; every later line is a data row. Fields are
// separated by commas; a field in double quotes may hold commas, line breaks
// and doubled double quotes. Entirely empty lines are skipped, and so are rows
// whose every field is empty (",,,,", left by spreadsheets at the end of an
// export, two fields or more): they are counted, not read. A row with fewer
// fields than the header is padded with missing cells. The empty cell and the
// usual not-available markers of spreadsheet exports ("NA", "N/A", "NULL",
// "#N/A" and the like) are missing.
//
// Each column is typed as a whole: integers when every cell is an integer and
// none is missing; reals when every present cell is a number and one is
// missing or fractional (a column with no present cell is missing reals);
// booleans when every present cell is a truth value; text otherwise, each
// cell keeping its exact characters. Nothing is trimmed (" 5" is text), and an
// integer too large for 64 bits counts as a real.
//
// Files are UTF-8; a leading byte-order mark is ignored. A file that cannot be
// read, is not a regular file, is larger than 256 MB, is not UTF-8, has no header line, holds a row
// with more fields than the header, or ends inside a quoted field raises an InputError naming the
// file and the line.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "model/cell_value.h"

namespace tessivane {

struct Table {
  std::vector<std::string> header;
  // columns[c][r] is the cell of data row r in file column c.
  std::vector<std::vector<CellValue>> columns;
  std::size_t row_count = 0;
  // Rows whose every field was empty, left out of the table.
  std::size_t blank_rows_skipped = 0;
  // The spreadsheet row of each data row: the header is row 1, and the
  // skipped rows of empty fields keep their numbers, as a spreadsheet shows
  // them (a quoted line break stays within its row).
  std::vector<std::size_t> spreadsheet_rows;

  std::size_t column_count() const { return header.size(); }
};

// `source_name` names the file in error messages ("Teacher_Data.csv").
Table parse_table(std::string_view text, const std::string& source_name);
// Reads the file as the upload converts a chosen export (see
// working_copy_of): UTF-16, a single-byte code page, semicolons or tabs are
// read as UTF-8 with commas; a workbook or an unclear encoding is refused.
Table read_table(const std::filesystem::path& file);

// True for the texts that a spreadsheet export writes for a missing value.
bool is_not_available_marker(std::string_view field);

}  // namespace tessivane
