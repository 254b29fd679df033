/*
 * Splits CSV text into rows of cells with a small quoted/unquoted state machine, and joins rows
 * back with the test support's line writer.
 */
#include "fuzz/csv_cells.h"

#include "tests/support/school_files.h"

namespace tessivane::fuzzing {

CsvRows split_csv(std::string_view text) {
  CsvRows rows;
  std::vector<std::string> row;
  std::string cell;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    if (quoted) {
      if (ch != '"') {
        cell += ch;
      } else if (i + 1 < text.size() && text[i + 1] == '"') {
        cell += '"';
        ++i;
      } else {
        quoted = false;
      }
      continue;
    }
    if (ch == '"') {
      quoted = true;
    } else if (ch == ',') {
      row.push_back(std::move(cell));
      cell.clear();
    } else if (ch == '\n') {
      row.push_back(std::move(cell));
      cell.clear();
      rows.push_back(std::move(row));
      row.clear();
    } else if (ch != '\r') {
      cell += ch;
    }
  }
  // A text not ending in a line break still gives its last row; an empty text, or one ending in a
  // line break, adds no empty row.
  if (!cell.empty() || !row.empty()) {
    row.push_back(std::move(cell));
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string join_csv(const CsvRows& rows) {
  std::string text;
  for (const auto& row : rows) text += testing::csv_line(row);
  return text;
}

}  // namespace tessivane::fuzzing
