/*
 * Writes each text table to its own sheet of an xlsx file through libxlsxwriter, splitting long
 * tables over numbered sheets and cutting over-long cells. write_workbook creates the workbook in
 * constant-memory mode along with its formats. write_sheet then fills one table row by row:
 * start_sheet opens each part with its widths, frozen panes and header, and add_filter closes each
 * part with an autofilter. A WorkbookWriter carries the file, formats and limits between these
 * steps and counts the cut cells and continued tables, from which warnings_of builds the returned
 * warnings.
 */
#include "reports/workbook.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <charconv>
#include <set>
#include <string>

#include "model/file_set.h"
#include "model/input_error.h"
#include "reports/master_board.h"

namespace tessivane {

namespace {

constexpr double kMaxColumnWidth = 40;
constexpr double kBoardColumnWidth = 24;
constexpr std::string_view kCutMarker = " [… cut short: too long for one cell]";
constexpr std::string_view kNulSymbol = "\u2400";

struct Formats {
  lxw_format* header;
  lxw_format* wrapped;
  lxw_format* marked;  // a teacher's clash, coloured as the viewer colours it
};

struct WorkbookWriter {
  const std::filesystem::path& file;
  lxw_workbook* workbook;
  Formats formats;
  const WorkbookLimits& limits;
  std::size_t cells_cut = 0;
  std::vector<std::string> continued_sheets;

  // Turns any libxlsxwriter error into an InputError that names the file and gives the library's
  // error text.
  void check(lxw_error error) const {
    if (error == LXW_NO_ERROR) return;
    throw InputError("Could not write " + shown_file_name(file) + ": " + lxw_strerror(error));
  }
};

// UTF-8 continuation bytes have the form 10xxxxxx, so counting only the other bytes counts code
// points: "é" in two bytes counts as one.
constexpr bool is_continuation_byte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

constexpr std::size_t character_count(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text) count += is_continuation_byte(c) ? 0 : 1;
  return count;
}

lxw_color_t colour_value(const char* hex) {
  return static_cast<lxw_color_t>(std::stoul(std::string(hex + 1), nullptr, 16));
}

// Column widths from the longest line of each column, within reason.
void size_columns(WorkbookWriter& writer, lxw_worksheet* sheet, const TextTable& table,
                  bool board) {
  for (std::size_t column = 0; column < table.header.size(); ++column) {
    // Lengths are in bytes, and cells are capped at 60 while the header is not. The width is the
    // longest plus 2, up to 40: a 10-byte column gets 12 and a 100-byte cell gives 40. On the
    // board every column after the first is a fixed 24.
    std::size_t longest = table.header[column].size();
    for (const auto& row : table.rows) {
      if (column < row.size())
        longest = std::max(longest, std::min<std::size_t>(row[column].size(), 60));
    }
    double width = std::min(kMaxColumnWidth, static_cast<double>(longest) + 2);
    if (board && column > 0) width = kBoardColumnWidth;
    writer.check(worksheet_set_column(sheet, static_cast<lxw_col_t>(column),
                                      static_cast<lxw_col_t>(column), width, nullptr));
  }
}

void write_cell(WorkbookWriter& writer, lxw_worksheet* sheet, lxw_row_t row, std::size_t column,
                const std::string& text, lxw_format* format) {
  bool cut = false;
  const std::string shown = workbook_cell_text(text, writer.limits.characters_per_cell, cut);
  if (cut) ++writer.cells_cut;
  writer.check(
      worksheet_write_string(sheet, row, static_cast<lxw_col_t>(column), shown.c_str(), format));
}

// A whole number as a number cell, so that sums and sorting work; anything
// else stays text (false).
bool write_whole_number(WorkbookWriter& writer, lxw_worksheet* sheet, lxw_row_t row,
                        std::size_t column, const std::string& text) {
  long long number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // from_chars must use up the whole text: "-12" becomes a number, while "12.5" or "12 " stays
  // text.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return false;
  writer.check(worksheet_write_number(sheet, row, static_cast<lxw_col_t>(column),
                                      static_cast<double>(number), nullptr));
  return true;
}

// The heading row filters the rows below it, as far as `last_row`.
void add_filter(WorkbookWriter& writer, lxw_worksheet* sheet, const TextTable& table,
                std::size_t last_row) {
  if (table.header.empty()) return;
  writer.check(worksheet_autofilter(sheet, 0, 0, static_cast<lxw_row_t>(last_row),
                                    static_cast<lxw_col_t>(table.header.size() - 1)));
}

// A new sheet for the table, named after it, with its heading row.
lxw_worksheet* start_sheet(WorkbookWriter& writer, const TextTable& table, int part) {
  const std::string name =
      part == 1 ? table.title : table.title + " (" + std::to_string(part) + ")";
  lxw_worksheet* sheet = workbook_add_worksheet(writer.workbook, name.c_str());
  if (sheet == nullptr) {
    throw InputError("Could not write " + shown_file_name(writer.file) + ": cannot add the sheet " +
                     name);
  }
  const bool board = table.title == "Master";
  size_columns(writer, sheet, table, board);
  worksheet_freeze_panes(sheet, 1, board ? 1 : 0);
  for (std::size_t column = 0; column < table.header.size(); ++column) {
    write_cell(writer, sheet, 0, column, table.header[column], writer.formats.header);
  }
  // The title is recorded only at the second part, so a table split over several sheets gives one
  // warning.
  if (part == 2) writer.continued_sheets.push_back(table.title);
  return sheet;
}

void write_sheet(WorkbookWriter& writer, const TextTable& table) {
  const bool board = table.title == "Master";
  // The limit is at least 2 so that each part holds the header and a data row. With 3, rows go to
  // sheet rows 1 and 2, and reaching row 3 closes the part and starts "title (2)"; 5 rows make
  // three parts of 2, 2 and 1.
  const std::size_t rows_per_sheet = std::max<std::size_t>(writer.limits.rows_per_sheet, 2);
  const std::set<std::size_t> numbers(table.number_columns.begin(), table.number_columns.end());
  // Marked cells are keyed by the row's index in the table, not in the sheet, so the colour stays
  // on the right cell after a split.
  const std::set<std::pair<std::size_t, std::size_t>> marked(table.marked_cells.begin(),
                                                             table.marked_cells.end());
  int part = 1;
  lxw_worksheet* sheet = start_sheet(writer, table, part);
  std::size_t row_number = 1;
  for (std::size_t index = 0; index < table.rows.size(); ++index) {
    const auto& row = table.rows[index];
    if (row_number == rows_per_sheet) {
      add_filter(writer, sheet, table, row_number - 1);
      sheet = start_sheet(writer, table, ++part);
      row_number = 1;
    }
    const auto sheet_row = static_cast<lxw_row_t>(row_number);
    for (std::size_t column = 0; column < row.size(); ++column) {
      // A number column whose text parses as a whole number is written as a number with no format;
      // any other cell goes on as text.
      if (numbers.contains(column) &&
          write_whole_number(writer, sheet, sheet_row, column, row[column]))
        continue;
      lxw_format* format = board && column > 0 ? writer.formats.wrapped : nullptr;
      if (board && row.size() == 1) format = writer.formats.header;
      if (marked.contains({index, column})) format = writer.formats.marked;
      // Empty cells are not written, except a marked one, so that its colour still shows.
      if (row[column].empty() && format != writer.formats.marked) continue;
      write_cell(writer, sheet, sheet_row, column, row[column], format);
    }
    ++row_number;
  }
  add_filter(writer, sheet, table, row_number - 1);
}

std::vector<std::string> warnings_of(const WorkbookWriter& writer) {
  std::vector<std::string> warnings;
  const std::string name = shown_file_name(writer.file);
  if (writer.cells_cut > 0) {
    warnings.push_back(name + ": " + std::to_string(writer.cells_cut) +
                       (writer.cells_cut == 1 ? " cell was" : " cells were") +
                       " longer than a spreadsheet cell may be and " +
                       (writer.cells_cut == 1 ? "was" : "were") +
                       " cut short; the CSV files hold the whole text");
  }
  for (const auto& title : writer.continued_sheets) {
    warnings.push_back(name + ": the " + title + " sheet has more rows than a sheet may hold; it " +
                       "goes on in \"" + title + " (2)\" and after");
  }
  return warnings;
}

}  // namespace

std::string workbook_cell_text(const std::string& text, std::size_t characters, bool& cut) {
  std::string shown;
  shown.reserve(text.size());
  for (const char c : text) {
    if (c == '\0') {
      shown += kNulSymbol;
    } else {
      shown += c;
    }
  }
  // NULs are replaced first, so the count and the cut work on the text that is actually written.
  cut = character_count(shown) > characters;
  if (!cut) return shown;
  constexpr std::size_t marker_characters = character_count(kCutMarker);
  // Room is left for the marker, so a cut text is exactly `characters` long: with 40, 3 characters
  // of text stay before the 37-character marker. A limit no larger than the marker keeps no text.
  const std::size_t keep = characters > marker_characters ? characters - marker_characters : 0;
  std::size_t end = 0;
  // The loop stops at the lead byte of the character after the last one kept, so no multibyte
  // character is split.
  for (std::size_t kept = 0; end < shown.size(); ++end) {
    if (is_continuation_byte(shown[end])) continue;
    if (kept++ == keep) break;
  }
  shown.resize(end);
  shown += kCutMarker;
  return shown;
}

std::vector<std::string> write_workbook(const std::filesystem::path& file,
                                        const std::vector<TextTable>& sheets,
                                        const WorkbookLimits& limits) {
  lxw_workbook_options options{};
  // Constant-memory mode writes each row out as the next one starts, so rows must come in
  // increasing order, as write_sheet writes them.
  options.constant_memory = LXW_TRUE;
  lxw_workbook* workbook = workbook_new_opt(file.string().c_str(), &options);
  if (workbook == nullptr) {
    throw InputError("Could not write " + shown_file_name(file) + ": cannot create the file");
  }
  WorkbookWriter writer{
      file,
      workbook,
      {workbook_add_format(workbook), workbook_add_format(workbook), workbook_add_format(workbook)},
      limits,
      0,
      {}};
  try {
    format_set_bold(writer.formats.header);
    for (lxw_format* format : {writer.formats.wrapped, writer.formats.marked}) {
      format_set_text_wrap(format);
      format_set_align(format, LXW_ALIGN_VERTICAL_TOP);
    }
    format_set_bg_color(writer.formats.marked, colour_value(kClashColour));
    for (const auto& table : sheets) write_sheet(writer, table);
  } catch (...) {
    workbook_close(workbook);
    throw;
  }
  // The file is completed at close, so the close error is checked like any other write.
  writer.check(workbook_close(workbook));
  return warnings_of(writer);
}

}  // namespace tessivane
