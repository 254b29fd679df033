#include "reports/table_csv.h"

#include "reports/csv_file.h"

namespace tessivane {

namespace {

// A NUL, which a survey can let through but most programs end a text at,
// shows as the symbol for it, as the workbook shows it.
std::string without_nul(const std::string& text) {
  if (text.find('\0') == std::string::npos) return text;
  std::string shown;
  for (const char character : text) {
    if (character == '\0')
      shown += "\u2400";
    else
      shown += character;
  }
  return shown;
}

void append_line(std::string& text, const std::vector<std::string>& cells) {
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) text += ',';
    text += csv_cell(formula_guarded(without_nul(cells[i])));
  }
  text += "\r\n";
}

}  // namespace

std::string table_csv_text(const TextTable& table) {
  std::string text = "\xEF\xBB\xBF";
  append_line(text, table.header);
  for (const auto& row : table.rows) append_line(text, row);
  return text;
}

}  // namespace tessivane
