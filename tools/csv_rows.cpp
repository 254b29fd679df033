/*
 * Builds CSV rows. csv_cell returns a cell unchanged unless it holds a comma, quote, carriage
 * return or line feed; otherwise it wraps the cell in quotes and doubles each inner quote, so a"b
 * becomes "a""b". append_row joins cells with commas.
 */
#include "tools/csv_rows.h"

#include <cstddef>

namespace tessivane::school_maker {

std::string csv_cell(std::string_view cell) {
  if (cell.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(cell);
  std::string quoted = "\"";
  for (char c : cell) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

void append_row(std::string& out, const std::vector<std::string>& cells) {
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i != 0) out += ',';
    out += csv_cell(cells[i]);
  }
  out += '\n';
}

}  // namespace tessivane::school_maker
