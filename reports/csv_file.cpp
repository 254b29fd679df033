/*
 * Turns rows of values into CSV text. Each cell is rendered with plain_form, given an apostrophe
 * if a spreadsheet would read it as a formula, then quoted where needed. write_csv hands the whole
 * text to write_file_atomically.
 */
#include "reports/csv_file.h"

#include "model/atomic_file.h"
#include "model/render.h"

namespace tessivane {

std::string csv_cell(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    // Each inner quote is doubled, so a"b is written as "a""b".
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

std::string formula_guarded(const std::string& text) {
  if (text.empty()) return text;
  switch (text.front()) {
    case '=':
    case '+':
    case '-':
    case '@':
    case '\t':
    case '\r':
      // The guard is applied before quoting, so the text =1,2 is written as "'=1,2" with the
      // apostrophe inside the quotes.
      return "'" + text;
    default:
      return text;
  }
}

std::string csv_text(const std::vector<CsvRow>& rows) {
  std::string text;
  for (const auto& row : rows) {
    if (row.size() == 1) {
      const std::string only = plain_form(row.front());
      text += only.empty() ? "\"\"" : csv_cell(formula_guarded(only));
    } else {
      for (std::size_t i = 0; i < row.size(); ++i) {
        if (i > 0) text += ',';
        text += csv_cell(formula_guarded(plain_form(row[i])));
      }
    }
    // Every row ends in CR LF, the last one included.
    text += "\r\n";
  }
  return text;
}

void write_csv(const std::filesystem::path& file, const std::vector<CsvRow>& rows) {
  write_file_atomically(file, csv_text(rows));
}

}  // namespace tessivane
