// The schedule report as one workbook, a sheet per table, written with
// libxlsxwriter. Every cell of a number column that holds a whole number is
// a number; every other cell is written as a string, so nothing from the
// survey can become a formula. Every sheet has an autofilter on its header,
// and the marked cells (a teacher's clash) have the viewer's clash colour.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "reports/export_tables.h"

namespace tessivane {

// What a spreadsheet program can open: rows per sheet (the heading row
// included) and characters per cell. Tests pass smaller ones.
struct WorkbookLimits {
  std::size_t rows_per_sheet = 1'048'576;
  std::size_t characters_per_cell = 32'767;
};

// Writes every row of every table: a table longer than a sheet goes on in
// "Enrollments (2)" and so on, with the heading row again; a cell longer
// than a cell may be is cut with a visible marker. Returns one warning per
// kind of change made (empty when the workbook holds everything as it is).
// Raises an InputError naming the file when it cannot be written.
std::vector<std::string> write_workbook(const std::filesystem::path& file,
                                        const std::vector<TextTable>& sheets,
                                        const WorkbookLimits& limits = {});

// The text a cell shows: a NUL, which a workbook cannot hold, as the symbol
// for it; a text too long cut to `characters` with the marker at its end.
// Sets `cut` when it had to cut.
std::string workbook_cell_text(const std::string& text, std::size_t characters, bool& cut);

}  // namespace tessivane
