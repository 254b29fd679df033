// The schedule report as one workbook, a sheet per table, written with
// libxlsxwriter. Every cell of a number column that holds a whole number is
// a number; every other cell is written as a string, so nothing from the
// survey can become a formula. Every sheet has an autofilter on its header,
// and the marked cells (a teacher's clash) have the viewer's clash colour.
#pragma once

#include <filesystem>
#include <vector>

#include "reports/export_tables.h"

namespace tessivane {

// Raises an InputError naming the file when it cannot be written.
void write_workbook(const std::filesystem::path& file, const std::vector<TextTable>& sheets);

}  // namespace tessivane
