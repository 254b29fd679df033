#include "model/export_format.h"

#include <array>
#include <vector>

#include "model/input_error.h"

namespace tessivane {

namespace {

constexpr std::string_view kZipSignature = "PK\x03\x04";
constexpr std::string_view kCompoundFileSignature = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
// The names of a workbook's zip archive, uncompressed in its directory.
constexpr std::string_view kOfficeOpenXmlContentTypes = "[Content_Types].xml";
constexpr std::string_view kOfficeOpenXmlWorkbook = "xl/workbook.xml";
constexpr std::string_view kOpenDocumentMimeType = "application/vnd.oasis.opendocument";
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
// Commas first: a comma export stays as it is whenever commas fit.
constexpr std::array<char, 3> kSeparators = {',', ';', '\t'};

bool is_line_end(char c) { return c == '\r' || c == '\n'; }

// Cuts a semicolon-separated text into fields the way the table reader cuts
// a comma-separated one: a field that opens with a double quote runs to the
// closing quote (doubled quotes are one quote, line breaks belong to it) and
// whatever follows up to the separator is kept as written.
class SeparatedFields {
 public:
  SeparatedFields(std::string_view text, char separator) : text_(text), separator_(separator) {}

  bool at_end() const { return position_ == text_.size(); }

  std::string next_field() {
    std::string field;
    if (!at_end() && text_[position_] == '"') read_quoted(field);
    while (!at_end() && text_[position_] != separator_ && !is_line_end(text_[position_])) {
      field += text_[position_++];
    }
    return field;
  }

  // After a field, at a separator or a line break: consumes it and says
  // whether it ended the record.
  bool consume_separator() {
    if (text_[position_] == separator_) {
      ++position_;
      return false;
    }
    if (text_[position_] == '\r' && position_ + 1 < text_.size() && text_[position_ + 1] == '\n') {
      ++position_;
    }
    ++position_;
    return true;
  }

 private:
  void read_quoted(std::string& field) {
    ++position_;
    while (!at_end()) {
      const char c = text_[position_++];
      if (c != '"') {
        field += c;
        continue;
      }
      if (at_end() || text_[position_] != '"') return;
      field += '"';
      ++position_;
    }
  }

  std::string_view text_;
  char separator_;
  std::size_t position_ = 0;
};

// How many records are looked at to tell the separator.
constexpr std::size_t kRecordsSampled = 200;

// Per record, in file order, how often each candidate separator stands
// outside double quotes.
std::vector<std::array<std::size_t, 3>> separator_counts(std::string_view text) {
  std::vector<std::array<std::size_t, 3>> records(1, {0, 0, 0});
  bool quoted = false;
  for (std::size_t i = 0; i < text.size() && records.size() <= kRecordsSampled; ++i) {
    const char c = text[i];
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (is_line_end(c)) {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      records.push_back({0, 0, 0});
      continue;
    }
    for (std::size_t k = 0; k < kSeparators.size(); ++k) {
      if (c == kSeparators[k]) ++records.back()[k];
    }
  }
  std::erase_if(records, [](const auto& counts) { return counts == std::array<std::size_t, 3>{}; });
  return records;
}

// A separator fits when the header holds it and most records hold it as
// often as the header and none more often, as a spreadsheet writes it.
bool fits(const std::vector<std::array<std::size_t, 3>>& records, std::size_t k) {
  if (records.empty() || records.front()[k] == 0) return false;
  const std::size_t header = records.front()[k];
  std::size_t alike = 0;
  for (std::size_t r = 1; r < records.size(); ++r) {
    if (records[r][k] > header) return false;
    if (records[r][k] == header) ++alike;
  }
  return alike * 2 >= records.size() - 1;
}

void append_comma_field(std::string& out, const std::string& field) {
  if (field.find_first_of(",\"\r\n") == std::string::npos) {
    out += field;
    return;
  }
  out += '"';
  for (const char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

}  // namespace

void refuse_workbook(std::string_view bytes, const std::string& file_name) {
  const bool zip = bytes.starts_with(kZipSignature);
  const bool compound_file = bytes.starts_with(kCompoundFileSignature);
  if (!zip && !compound_file) return;
  // The archive's directory at its end names every member, wherever the
  // members themselves stand.
  const bool office_workbook = bytes.find(kOfficeOpenXmlContentTypes) != std::string_view::npos ||
                               bytes.find(kOfficeOpenXmlWorkbook) != std::string_view::npos ||
                               bytes.find(kOpenDocumentMimeType) != std::string_view::npos;
  if (zip && !office_workbook) {
    throw InputError(file_name + " is a zip archive, not a CSV export: unpack it, or save the " +
                     "spreadsheet as CSV UTF-8 and upload that");
  }
  throw InputError(file_name +
                   ": this is a spreadsheet workbook: save it as CSV UTF-8 and upload that");
}

char field_separator(std::string_view text) {
  const auto records = separator_counts(text);
  for (std::size_t k = 0; k < kSeparators.size(); ++k) {
    if (fits(records, k)) return kSeparators[k];
  }
  if (records.empty()) return ',';
  // None fits: the header's most frequent, commas when tied.
  std::size_t best = 0;
  for (std::size_t k = 1; k < kSeparators.size(); ++k) {
    if (records.front()[k] > records.front()[best]) best = k;
  }
  return kSeparators[best];
}

std::string separated_to_commas(std::string_view text, char separator) {
  std::string out;
  out.reserve(text.size());
  // A byte-order mark stays where it was, before the first field's quote.
  if (text.starts_with(kUtf8ByteOrderMark)) {
    out += kUtf8ByteOrderMark;
    text.remove_prefix(kUtf8ByteOrderMark.size());
  }
  SeparatedFields fields(text, separator);
  for (;;) {
    append_comma_field(out, fields.next_field());
    if (fields.at_end()) return out;
    const bool record_ended = fields.consume_separator();
    out += record_ended ? '\n' : ',';
    if (record_ended && fields.at_end()) return out;
  }
}

}  // namespace tessivane
