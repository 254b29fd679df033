#include "reports/workbook.h"

#include <xlsxwriter.h>

#include <algorithm>

#include "model/input_error.h"

namespace tessivane {

namespace {

constexpr double kMaxColumnWidth = 40;
constexpr double kBoardColumnWidth = 24;

struct Formats {
  lxw_format* header;
  lxw_format* wrapped;
};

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
  lxw_row_t row_number = 1;
  for (const auto& row : table.rows) {
    for (std::size_t column = 0; column < row.size(); ++column) {
      if (row[column].empty()) continue;
      lxw_format* format = board && column > 0 ? formats.wrapped : nullptr;
      if (board && row.size() == 1) format = formats.header;
      worksheet_write_string(sheet, row_number, static_cast<lxw_col_t>(column), row[column].c_str(),
                             format);
    }
    ++row_number;
  }
}

}  // namespace

void write_workbook(const std::filesystem::path& file, const std::vector<TextTable>& sheets) {
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;
  lxw_workbook* workbook = workbook_new_opt(file.string().c_str(), &options);
  if (workbook == nullptr) throw InputError("Could not create " + file.string());
  Formats formats{workbook_add_format(workbook), workbook_add_format(workbook)};
  format_set_bold(formats.header);
  format_set_text_wrap(formats.wrapped);
  format_set_align(formats.wrapped, LXW_ALIGN_VERTICAL_TOP);
  for (const auto& table : sheets) write_sheet(workbook, table, formats);
  const lxw_error error = workbook_close(workbook);
  if (error != LXW_NO_ERROR) {
    throw InputError("Could not write " + file.string() + ": " + lxw_strerror(error));
  }
}

}  // namespace tessivane
