#include "reports/workbook.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <charconv>
#include <set>
#include <string>

#include "model/input_error.h"
#include "reports/master_board.h"

namespace tessivane {

namespace {

constexpr double kMaxColumnWidth = 40;
constexpr double kBoardColumnWidth = 24;

struct Formats {
  lxw_format* header;
  lxw_format* wrapped;
  lxw_format* marked;
};

// A whole number as a number cell; anything else stays text.
bool write_whole_number(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column,
                        const std::string& text) {
  long long number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return false;
  worksheet_write_number(sheet, row, column, static_cast<double>(number), nullptr);
  return true;
}

lxw_color_t colour_value(const char* hex) {
  return static_cast<lxw_color_t>(std::stoul(std::string(hex + 1), nullptr, 16));
}

// Column widths from the longest line of each column, within reason.
void size_columns(lxw_worksheet* sheet, const TextTable& table, bool board) {
  for (std::size_t column = 0; column < table.header.size(); ++column) {
    std::size_t longest = table.header[column].size();
    for (const auto& row : table.rows) {
      if (column < row.size())
        longest = std::max(longest, std::min<std::size_t>(row[column].size(), 60));
    }
    double width = std::min(kMaxColumnWidth, static_cast<double>(longest) + 2);
    if (board && column > 0) width = kBoardColumnWidth;
    worksheet_set_column(sheet, static_cast<lxw_col_t>(column), static_cast<lxw_col_t>(column),
                         width, nullptr);
  }
}

void write_sheet(lxw_workbook* workbook, const TextTable& table, const Formats& formats) {
  lxw_worksheet* sheet = workbook_add_worksheet(workbook, table.title.c_str());
  const bool board = table.title == "Master";
  size_columns(sheet, table, board);
  worksheet_freeze_panes(sheet, 1, board ? 1 : 0);
  for (std::size_t column = 0; column < table.header.size(); ++column) {
    worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(column), table.header[column].c_str(),
                           formats.header);
  }
  const std::set<std::size_t> numbers(table.number_columns.begin(), table.number_columns.end());
  const std::set<std::pair<std::size_t, std::size_t>> marked(table.marked_cells.begin(),
                                                             table.marked_cells.end());
  lxw_row_t row_number = 1;
  for (std::size_t index = 0; index < table.rows.size(); ++index) {
    const auto& row = table.rows[index];
    for (std::size_t column = 0; column < row.size(); ++column) {
      const auto sheet_column = static_cast<lxw_col_t>(column);
      if (numbers.contains(column) &&
          write_whole_number(sheet, row_number, sheet_column, row[column]))
        continue;
      lxw_format* format = board && column > 0 ? formats.wrapped : nullptr;
      if (board && row.size() == 1) format = formats.header;
      if (marked.contains({index, column})) format = formats.marked;
      if (row[column].empty() && format != formats.marked) continue;
      worksheet_write_string(sheet, row_number, sheet_column, row[column].c_str(), format);
    }
    ++row_number;
  }
  if (!table.header.empty()) {
    worksheet_autofilter(sheet, 0, 0, static_cast<lxw_row_t>(table.rows.size()),
                         static_cast<lxw_col_t>(table.header.size() - 1));
  }
}

}  // namespace

void write_workbook(const std::filesystem::path& file, const std::vector<TextTable>& sheets) {
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;
  lxw_workbook* workbook = workbook_new_opt(file.string().c_str(), &options);
  if (workbook == nullptr) throw InputError("Could not create " + file.string());
  Formats formats{workbook_add_format(workbook), workbook_add_format(workbook),
                  workbook_add_format(workbook)};
  format_set_bold(formats.header);
  for (lxw_format* format : {formats.wrapped, formats.marked}) {
    format_set_text_wrap(format);
    format_set_align(format, LXW_ALIGN_VERTICAL_TOP);
  }
  format_set_bg_color(formats.marked, colour_value(kClashColour));
  for (const auto& table : sheets) write_sheet(workbook, table, formats);
  const lxw_error error = workbook_close(workbook);
  if (error != LXW_NO_ERROR) {
    throw InputError("Could not write " + file.string() + ": " + lxw_strerror(error));
  }
}

}  // namespace tessivane
