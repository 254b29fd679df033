#include "model/table_reader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>

#include "model/file_bytes.h"
#include "model/input_error.h"
#include "model/utf8.h"
#include "model/working_copy.h"

namespace tessivane {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

constexpr std::array<std::string_view, 18> kNotAvailableMarkers = {
    "NA",   "N/A",  "n/a",  "NaN", "nan",      "-NaN",   "-nan",    "NULL",    "null",
    "None", "<NA>", "#N/A", "#NA", "#N/A N/A", "1.#IND", "-1.#IND", "1.#QNAN", "-1.#QNAN"};
constexpr std::array<std::string_view, 3> kTrueTexts = {"True", "TRUE", "true"};
constexpr std::array<std::string_view, 3> kFalseTexts = {"False", "FALSE", "false"};

[[noreturn]] void fail_at_line(const std::string& source_name, std::size_t line,
                               const std::string& problem) {
  throw InputError(source_name + ", line " + std::to_string(line) + ": " + problem);
}

// The 1-based physical line holding `offset`; CRLF, LF and a lone CR each end a line.
std::size_t line_of_offset(std::string_view text, std::size_t offset) {
  std::size_t line = 1;
  for (std::size_t i = 0; i < offset; ++i) {
    const bool crlf_tail = text[i] == '\n' && i > 0 && text[i - 1] == '\r';
    if ((text[i] == '\r' || text[i] == '\n') && !crlf_tail) ++line;
  }
  return line;
}

void require_utf8(std::string_view text, const std::string& source_name) {
  const std::size_t bad = first_invalid_utf8(text);
  if (bad == std::string_view::npos) return;
  fail_at_line(source_name, line_of_offset(text, bad), "the text is not valid UTF-8");
}

// A field's characters inside the arena of a RawTable.
struct Span {
  std::size_t offset = 0;
  std::size_t size = 0;
};

// The file's fields before typing, quotes resolved. Their characters live back
// to back in one arena, so that a field costs no allocation of its own; `cells`
// holds the data rows one after the other, each padded to the header's width.
struct RawTable {
  std::vector<std::string> header;
  std::string arena;
  std::vector<Span> cells;
  std::size_t row_count = 0;
  std::size_t blank_rows_skipped = 0;
  std::vector<std::size_t> spreadsheet_rows;

  std::string_view cell(std::size_t row, std::size_t column) const {
    const Span span = cells[row * header.size() + column];
    return std::string_view(arena).substr(span.offset, span.size);
  }
};

// Cuts UTF-8 text into rows of fields, counting physical lines for messages.
class FieldScanner {
 public:
  FieldScanner(std::string_view text, const std::string& source_name)
      : text_(text), source_name_(source_name) {}

  // Appends the fields of the next row to `arena` and `fields`, skipping empty
  // lines before it; returns how many there were, or 0 at the end of the text.
  std::size_t next_row(std::string& arena, std::vector<Span>& fields) {
    skip_empty_lines();
    if (at_end()) return 0;
    row_line_ = line_;
    std::size_t count = 0;
    for (;;) {
      fields.push_back(read_field(arena));
      ++count;
      if (at_end()) return count;
      if (text_[position_] != ',') break;
      ++position_;
    }
    consume_line_end();
    return count;
  }

  // The line on which the row last returned by next_row starts.
  std::size_t row_line() const { return row_line_; }

 private:
  bool at_end() const { return position_ == text_.size(); }

  static bool is_line_end(char c) { return c == '\r' || c == '\n'; }

  void consume_line_end() {
    if (text_[position_] == '\r' && position_ + 1 < text_.size() && text_[position_ + 1] == '\n') {
      ++position_;
    }
    ++position_;
    ++line_;
  }

  void skip_empty_lines() {
    while (!at_end() && is_line_end(text_[position_])) consume_line_end();
  }

  Span read_field(std::string& arena) {
    const std::size_t start = arena.size();
    if (!at_end() && text_[position_] == '"') read_quoted(arena);
    // After a closing quote, the rest up to the comma is kept literally.
    read_unquoted(arena);
    return Span{start, arena.size() - start};
  }

  void read_unquoted(std::string& arena) {
    const std::size_t start = position_;
    while (!at_end() && text_[position_] != ',' && !is_line_end(text_[position_])) ++position_;
    arena.append(text_.substr(start, position_ - start));
  }

  void read_quoted(std::string& arena) {
    const std::size_t opening_line = line_;
    ++position_;
    for (;;) {
      const std::size_t start = position_;
      while (!at_end() && text_[position_] != '"' && !is_line_end(text_[position_])) ++position_;
      arena.append(text_.substr(start, position_ - start));
      if (at_end()) fail_at_line(source_name_, opening_line, "a quoted field is never closed");
      if (is_line_end(text_[position_])) {
        append_line_end(arena);
        continue;
      }
      const bool doubled = position_ + 1 < text_.size() && text_[position_ + 1] == '"';
      if (!doubled) {
        ++position_;
        return;
      }
      arena.push_back('"');
      position_ += 2;
    }
  }

  // A line break inside quotes belongs to the field, exactly as written.
  void append_line_end(std::string& arena) {
    const std::size_t start = position_;
    consume_line_end();
    arena.append(text_.substr(start, position_ - start));
  }

  std::string_view text_;
  const std::string& source_name_;
  std::size_t position_ = 0;
  std::size_t line_ = 1;
  std::size_t row_line_ = 1;
};

std::vector<std::string> read_header(FieldScanner& scanner, const std::string& source_name) {
  std::string arena;
  std::vector<Span> fields;
  if (scanner.next_row(arena, fields) == 0) {
    throw InputError(source_name + ": the file is empty; it needs a header line");
  }
  std::vector<std::string> header;
  header.reserve(fields.size());
  for (const Span& span : fields) header.push_back(arena.substr(span.offset, span.size));
  return header;
}

// The header is the spreadsheet's first row.
constexpr std::size_t kHeaderRow = 1;

RawTable split_fields(std::string_view text, const std::string& source_name) {
  FieldScanner scanner(text, source_name);
  RawTable raw;
  raw.header = read_header(scanner, source_name);
  const std::size_t width = raw.header.size();
  // Unescaping never lengthens a field, so the arena is allocated once.
  raw.arena.reserve(text.size());
  std::size_t record = 0;
  while (const std::size_t count = scanner.next_row(raw.arena, raw.cells)) {
    // Spreadsheets export rows they once touched as ",,,,": nobody's data.
    // (A lone quoted empty field, in a one-column file, is still a cell.)
    const auto row_fields = raw.cells.end() - static_cast<std::ptrdiff_t>(count);
    if (count > 1 &&
        std::all_of(row_fields, raw.cells.end(), [](const Span& span) { return span.size == 0; })) {
      raw.cells.erase(row_fields, raw.cells.end());
      ++raw.blank_rows_skipped;
      ++record;
      continue;
    }
    if (count > width) {
      fail_at_line(source_name, scanner.row_line(),
                   std::to_string(count) + " fields, but the header has " + std::to_string(width));
    }
    // Empty spans are missing cells.
    raw.cells.resize(raw.cells.size() + (width - count));
    ++raw.row_count;
    raw.spreadsheet_rows.push_back(kHeaderRow + ++record);
  }
  return raw;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool is_one_of(std::string_view field, const auto& texts) {
  return std::find(texts.begin(), texts.end(), field) != texts.end();
}

bool is_missing_text(std::string_view field) {
  return field.empty() || is_not_available_marker(field);
}

std::optional<bool> parse_truth(std::string_view field) {
  if (is_one_of(field, kTrueTexts)) return true;
  if (is_one_of(field, kFalseTexts)) return false;
  return std::nullopt;
}

// An optional sign and ASCII digits, within the range of int64.
std::optional<std::int64_t> parse_integer(std::string_view field) {
  const bool signed_field = !field.empty() && (field.front() == '+' || field.front() == '-');
  const std::string_view digits = field.substr(signed_field ? 1 : 0);
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), is_digit)) return std::nullopt;
  // from_chars takes a minus sign but not a plus.
  if (field.front() == '+') field.remove_prefix(1);
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  if (error != std::errc{} || end != field.data() + field.size()) return std::nullopt;
  return value;
}

// Whether a decimal number too large or too small for a double lies above 1:
// the power of ten of its first significant digit decides, exponent included.
bool exceeds_one(std::string_view digits) {
  constexpr std::int64_t kExponentCap = std::int64_t{1} << 40;
  std::int64_t order = 0;
  bool significant = false;
  std::size_t i = 0;
  for (; i < digits.size() && is_digit(digits[i]); ++i) {
    significant = significant || digits[i] != '0';
    if (significant) ++order;
  }
  if (i < digits.size() && digits[i] == '.') ++i;
  for (; i < digits.size() && is_digit(digits[i]); ++i) {
    if (significant) continue;
    significant = digits[i] != '0';
    if (!significant) --order;
  }
  if (i < digits.size() && (digits[i] == 'e' || digits[i] == 'E')) ++i;
  const bool negative_exponent = i < digits.size() && digits[i] == '-';
  if (i < digits.size() && (digits[i] == '-' || digits[i] == '+')) ++i;
  std::int64_t exponent = 0;
  for (; i < digits.size() && is_digit(digits[i]); ++i) {
    exponent = std::min(exponent * 10 + (digits[i] - '0'), kExponentCap);
  }
  return order + (negative_exponent ? -exponent : exponent) > 0;
}

// A decimal or exponent number, or an infinity ("inf", "-Infinity"). The NaN
// spellings are left out: those that mean "missing" are markers, others are text.
// Magnitudes beyond the range of a double become infinities or zeros.
std::optional<double> parse_real(std::string_view field) {
  const bool negative = !field.empty() && field.front() == '-';
  if (!field.empty() && (field.front() == '-' || field.front() == '+')) field.remove_prefix(1);
  if (field.empty()) return std::nullopt;
  const char first = field.front();
  if (!is_digit(first) && first != '.' && first != 'i' && first != 'I') return std::nullopt;
  // from_chars reads with the C locale's decimal point whatever the program's locale is.
  double magnitude = 0.0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), magnitude);
  if (end != field.data() + field.size()) return std::nullopt;
  if (error == std::errc::result_out_of_range) {
    magnitude = exceeds_one(field) ? std::numeric_limits<double>::infinity() : 0.0;
  } else if (error != std::errc{}) {
    return std::nullopt;
  }
  return negative ? -magnitude : magnitude;
}

enum class ColumnKind { kInteger, kReal, kBoolean, kText };

ColumnKind column_kind(const RawTable& raw, std::size_t column) {
  bool any_missing = false;
  bool any_real = false;
  bool any_boolean = false;
  bool any_integer = false;
  for (std::size_t row = 0; row < raw.row_count; ++row) {
    const std::string_view field = raw.cell(row, column);
    if (is_missing_text(field)) {
      any_missing = true;
    } else if (parse_integer(field)) {
      any_integer = true;
    } else if (parse_real(field)) {
      any_real = true;
    } else if (parse_truth(field)) {
      any_boolean = true;
    } else {
      return ColumnKind::kText;
    }
    if (any_boolean && (any_integer || any_real)) return ColumnKind::kText;
  }
  if (any_boolean) return ColumnKind::kBoolean;
  if (any_missing || any_real) return ColumnKind::kReal;
  return ColumnKind::kInteger;
}

// `field` is present and fits the column's kind, as column_kind established.
CellValue present_cell(std::string_view field, ColumnKind kind) {
  switch (kind) {
    case ColumnKind::kInteger:
      return CellValue::integer(*parse_integer(field));
    case ColumnKind::kReal:
      return CellValue::real(*parse_real(field));
    case ColumnKind::kBoolean:
      return CellValue::boolean(*parse_truth(field));
    case ColumnKind::kText:
      break;
  }
  return CellValue(field);
}

std::vector<CellValue> typed_column(const RawTable& raw, std::size_t column) {
  const ColumnKind kind = column_kind(raw, column);
  std::vector<CellValue> cells;
  cells.reserve(raw.row_count);
  for (std::size_t row = 0; row < raw.row_count; ++row) {
    const std::string_view field = raw.cell(row, column);
    cells.push_back(is_missing_text(field) ? CellValue::missing() : present_cell(field, kind));
  }
  return cells;
}

}  // namespace

bool is_not_available_marker(std::string_view field) {
  return is_one_of(field, kNotAvailableMarkers);
}

Table parse_table(std::string_view text, const std::string& source_name) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  require_utf8(text, source_name);
  RawTable raw = split_fields(text, source_name);
  Table table;
  table.columns.reserve(raw.header.size());
  for (std::size_t column = 0; column < raw.header.size(); ++column) {
    table.columns.push_back(typed_column(raw, column));
  }
  table.header = std::move(raw.header);
  table.row_count = raw.row_count;
  table.blank_rows_skipped = raw.blank_rows_skipped;
  table.spreadsheet_rows = std::move(raw.spreadsheet_rows);
  return table;
}

Table read_table(const std::filesystem::path& file) {
  const std::string source_name = file.filename().string();
  const std::string bytes = read_file_bytes(file, source_name, "cannot open the file");
  // A working file put there by hand, not by the upload, is read as the
  // upload would have converted it.
  return parse_table(working_copy_of(bytes, source_name, std::nullopt).text, source_name);
}

}  // namespace tessivane
