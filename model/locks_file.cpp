/*
 * Reads and writes the locks file. read_locks_file loads the bytes, converts them to UTF-8 and
 * hands the text to parse_locks. parse_locks takes records off the front of the text one at a time
 * with next_record, maps the four named columns from the first non-blank record, and checks each
 * later record into a LockLine with trimester and period counted from 0. locks_file_text goes the
 * other way, writing the header and then one line per lock, quoted where needed, with trimester
 * and period shown from 1 again.
 */
#include "model/locks_file.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

#include "model/file_bytes.h"
#include "model/input_error.h"
#include "model/text_encoding.h"

namespace tessivane {

namespace {

// Lower-case names in LockLine field order; column_of follows this order, so field(0) is always
// the code and field(3) the period.
constexpr std::array<std::string_view, 4> kColumns = {"code", "teacher", "trimester", "period"};

[[noreturn]] void refuse(const std::string& file_name, int line, const std::string& what) {
  throw InputError(file_name + ", line " + std::to_string(line) + ": " + what);
}

// Takes the first record off the front of `text` and returns its fields;
// a field in double quotes may hold commas, doubled double quotes and line
// breaks, so a record may span lines: `lines` counts the line breaks it
// took. Nullopt when a quote is left open to the end of the text.
std::optional<std::vector<std::string>> next_record(std::string_view& text, int& lines) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  std::size_t at = 0;
  for (; at < text.size(); ++at) {
    const char character = text[at];
    // Inside quotes a doubled quote stands for one quote character and both are consumed; this
    // test comes before the plain quote case so the pair does not toggle quoting twice.
    if (quoted && character == '"' && at + 1 < text.size() && text[at + 1] == '"') {
      fields.back() += '"';
      ++at;
    } else if (character == '"') {
      // A quote anywhere toggles quoting, so one in the middle of a field opens or closes it as
      // well; the quote itself is not kept.
      quoted = !quoted;
    } else if (!quoted && character == ',') {
      fields.emplace_back();
    } else if (!quoted && character == '\n') {
      ++lines;
      break;
    } else if (!quoted && character == '\r' && at + 1 < text.size() && text[at + 1] == '\n') {
      // A CR just before an LF outside quotes is dropped, so CRLF records end as LF ones do; the
      // LF ends the record on the next pass.
      continue;
    } else {
      // Line breaks inside quotes stay in the field but still count in `lines`, so later line
      // numbers match the file.
      if (character == '\n') ++lines;
      fields.back() += character;
    }
  }
  // Drops the record and the line break that ended it; when the loop ran to the end, `at` equals
  // the size, and min keeps remove_prefix in range.
  text.remove_prefix(std::min(at + 1, text.size()));
  if (quoted) return std::nullopt;
  return fields;
}

std::string lower(std::string_view text) {
  std::string result(text);
  std::transform(result.begin(), result.end(), result.begin(), [](unsigned char c) {
    // Only ASCII letters are lowered, so bytes of multi-byte UTF-8 characters pass unchanged.
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  });
  return result;
}

std::string trimmed(std::string_view text) {
  // Only spaces and tabs are trimmed; a field of nothing else gives the empty text.
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

// A whole number from 1 to `last`, given from 0; nullopt otherwise.
std::optional<int> position_of(const std::string& field, int last) {
  int value = 0;
  // from_chars must use the whole field, so "2x", "+2" and "" are refused; "3" with `last` 3 gives
  // 2.
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  if (error != std::errc() || end != field.data() + field.size() || value < 1 || value > last)
    return std::nullopt;
  return value - 1;
}

std::string quoted_if_needed(const std::string& field) {
  // A field is quoted only when it holds a comma, quote or line break, with each quote doubled, so
  // next_record reads it back as one field: a"b becomes "a""b".
  if (field.find_first_of(",\"\r\n") == std::string::npos) return field;
  std::string text = "\"";
  for (char character : field)
    text += character == '"' ? std::string("\"\"") : std::string(1, character);
  return text + "\"";
}

}  // namespace

std::vector<LockLine> parse_locks(std::string_view text, const std::string& file_name) {
  // A UTF-8 byte order mark before the header is dropped so the first column name still matches.
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.remove_prefix(3);
  std::vector<LockLine> locks;
  std::array<std::size_t, kColumns.size()> column_of{};
  bool header_read = false;
  int lines_read = 0;
  while (!text.empty()) {
    // Taken before next_record advances lines_read, so it is the line where the record starts,
    // even for a record that spans lines.
    const int line_number = lines_read + 1;
    const auto fields = next_record(text, lines_read);
    if (!fields) refuse(file_name, line_number, "a quoted field is not closed");
    // A record of one blank field is an empty line and is skipped before and after the header; a
    // line of only commas is not.
    if (fields->size() == 1 && trimmed(fields->front()).empty()) continue;
    // The first non-blank record is the header; each required name matches a trimmed field in any
    // case, the first match wins, and other columns are never read.
    if (!header_read) {
      for (std::size_t c = 0; c < kColumns.size(); ++c) {
        const auto found = std::find_if(fields->begin(), fields->end(), [&](const std::string& f) {
          return lower(trimmed(f)) == kColumns[c];
        });
        if (found == fields->end()) {
          refuse(file_name, line_number,
                 "the header needs the columns Code, Teacher, Trimester and Period");
        }
        column_of[c] = static_cast<std::size_t>(found - fields->begin());
      }
      header_read = true;
      continue;
    }
    // A row shorter than the header gives empty text for the columns past its end, which then
    // fails the code, teacher or number checks.
    auto field = [&](std::size_t c) {
      return column_of[c] < fields->size() ? trimmed((*fields)[column_of[c]]) : std::string();
    };
    LockLine lock;
    lock.line = line_number;
    lock.code = field(0);
    lock.teacher = field(1);
    if (lock.code.empty()) refuse(file_name, line_number, "the lock names no code");
    if (lock.teacher.empty()) refuse(file_name, line_number, "the lock names no teacher");
    // Trimester 1 to 3 and period 1 to 5 in the file become 0 to 2 and 0 to 4.
    const auto trimester = position_of(field(2), 3);
    if (!trimester)
      refuse(file_name, line_number, "the trimester must be 1, 2 or 3, not \"" + field(2) + "\"");
    const auto period = position_of(field(3), 5);
    if (!period)
      refuse(file_name, line_number, "the period must be 1 to 5, not \"" + field(3) + "\"");
    lock.trimester = *trimester;
    lock.period = *period;
    locks.push_back(std::move(lock));
  }
  // Text with only blank lines ends here too; a header with no rows gives an empty list instead.
  if (!header_read)
    refuse(file_name, 1, "the file is empty; it needs the header Code,Teacher,Trimester,Period");
  return locks;
}

std::vector<LockLine> read_locks_file(const std::filesystem::path& file) {
  const std::string name = file.filename().string();
  // Saved from a spreadsheet, it comes in the encodings the uploads take.
  return parse_locks(
      text_as_utf8(read_file_bytes(file, name, "cannot be read", kLargestInputFile, "a locks file"),
                   name)
          .text,
      name);
}

std::string locks_file_text(const std::vector<LockLine>& locks) {
  // The header is written in its fixed order whatever order was read, with CRLF line ends; each
  // lock's `line` is not written.
  std::string text = "Code,Teacher,Trimester,Period\r\n";
  for (const auto& lock : locks) {
    text += quoted_if_needed(lock.code) + "," + quoted_if_needed(lock.teacher) + "," +
            std::to_string(lock.trimester + 1) + "," + std::to_string(lock.period + 1) + "\r\n";
  }
  return text;
}

}  // namespace tessivane
