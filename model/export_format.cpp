#include "model/export_format.h"

#include "model/input_error.h"

namespace tessivane {

namespace {

constexpr std::string_view kZipSignature = "PK\x03\x04";
constexpr std::string_view kCompoundFileSignature = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
// The names a workbook's zip archive holds near its start, uncompressed.
constexpr std::string_view kOfficeOpenXmlContentTypes = "[Content_Types].xml";
constexpr std::string_view kOpenDocumentMimeType = "application/vnd.oasis.opendocument";
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

bool is_line_end(char c) { return c == '\r' || c == '\n'; }

// Cuts a semicolon-separated text into fields the way the table reader cuts
// a comma-separated one: a field that opens with a double quote runs to the
// closing quote (doubled quotes are one quote, line breaks belong to it) and
// whatever follows up to the separator is kept as written.
class SemicolonFields {
 public:
  explicit SemicolonFields(std::string_view text) : text_(text) {}

  bool at_end() const { return position_ == text_.size(); }

  std::string next_field() {
    std::string field;
    if (!at_end() && text_[position_] == '"') read_quoted(field);
    while (!at_end() && text_[position_] != ';' && !is_line_end(text_[position_])) {
      field += text_[position_++];
    }
    return field;
  }

  // After a field, at a semicolon or a line break: consumes it and says
  // whether it ended the record.
  bool consume_separator() {
    if (text_[position_] == ';') {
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
  std::size_t position_ = 0;
};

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
  const std::string_view start = bytes.substr(0, 4096);
  const bool office_workbook = start.find(kOfficeOpenXmlContentTypes) != std::string_view::npos ||
                               start.find(kOpenDocumentMimeType) != std::string_view::npos;
  if (zip && !office_workbook) {
    throw InputError(file_name + " is a zip archive, not a CSV export: unpack it, or save the " +
                     "spreadsheet as CSV UTF-8 and upload that");
  }
  throw InputError(file_name +
                   ": this is a spreadsheet workbook: save it as CSV UTF-8 and upload that");
}

bool is_semicolon_separated(std::string_view text) {
  std::size_t commas = 0;
  std::size_t semicolons = 0;
  bool quoted = false;
  for (const char c : text) {
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (is_line_end(c)) break;
    if (c == ',') ++commas;
    if (c == ';') ++semicolons;
  }
  return semicolons > commas;
}

std::string semicolons_to_commas(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // A byte-order mark stays where it was, before the first field's quote.
  if (text.starts_with(kUtf8ByteOrderMark)) {
    out += kUtf8ByteOrderMark;
    text.remove_prefix(kUtf8ByteOrderMark.size());
  }
  SemicolonFields fields(text);
  for (;;) {
    append_comma_field(out, fields.next_field());
    if (fields.at_end()) return out;
    const bool record_ended = fields.consume_separator();
    out += record_ended ? '\n' : ',';
    if (record_ended && fields.at_end()) return out;
  }
}

}  // namespace tessivane
