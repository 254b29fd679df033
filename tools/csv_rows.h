// Rows of the survey exports as CSV: cells joined by commas, a cell quoted
// only when it holds a comma, a quote or a line break.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tessivane::school_maker {

std::string csv_cell(std::string_view cell);

// Appends the cells and a line feed to `out`.
void append_row(std::string& out, const std::vector<std::string>& cells);

}  // namespace tessivane::school_maker
