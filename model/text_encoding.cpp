#include "model/text_encoding.h"

#include <unicode/ucsdet.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <array>
#include <cstdint>
#include <limits>
#include <memory>

#include "model/input_error.h"
#include "model/utf8.h"

namespace tessivane {

namespace {

struct Encoding {
  const char* icu_name;    // as ICU's converters and detector name it
  const char* shown_name;  // as the note names it
  bool has_zero_bytes;     // whether ASCII text in it holds zero bytes
};

// The encodings a spreadsheet program saves CSV text in, besides UTF-8.
// Latin-1 is read as Windows-1252, which agrees with it on every printable
// character and adds the curly quotes and dashes that Excel writes.
constexpr std::array<Encoding, 4> kConvertible = {{
    {"UTF-16LE", "UTF-16", true},
    {"UTF-16BE", "UTF-16", true},
    {"windows-1252", "Windows-1252", false},
    {"ISO-8859-1", "Latin-1 (ISO-8859-1)", false},
}};

struct ByteOrderMark {
  std::string_view bytes;
  Encoding encoding;
};

// Longest first: the UTF-32 little-endian mark begins with the UTF-16 one.
constexpr std::array<ByteOrderMark, 4> kByteOrderMarks = {{
    {std::string_view("\xFF\xFE\0\0", 4), {"UTF-32LE", "UTF-32", true}},
    {std::string_view("\0\0\xFE\xFF", 4), {"UTF-32BE", "UTF-32", true}},
    {"\xFF\xFE", {"UTF-16LE", "UTF-16", true}},
    {"\xFE\xFF", {"UTF-16BE", "UTF-16", true}},
}};

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

[[noreturn]] void refuse(const std::string& file_name, const std::string& guess) {
  std::string message = file_name + " is not UTF-8 text";
  if (!guess.empty()) message += " (it looks like " + guess + ", which cannot be read here)";
  throw InputError(message + ": save it from the spreadsheet as CSV UTF-8 and upload that");
}

Utf8Text convert(std::string_view bytes, const Encoding& encoding) {
  const icu::UnicodeString unicode(bytes.data(), static_cast<int32_t>(bytes.size()),
                                   encoding.icu_name);
  Utf8Text converted;
  unicode.toUTF8String(converted.text);
  if (converted.text.starts_with(kUtf8ByteOrderMark)) {
    converted.text.erase(0, kUtf8ByteOrderMark.size());
  }
  converted.note = std::string("converted from ") + encoding.shown_name + " to UTF-8";
  return converted;
}

// Whether the text holds a well-formed UTF-8 sequence of two bytes or more.
// Text in a single-byte encoding hardly ever does, so such a text that is not
// all UTF-8 is UTF-8 with a few stray bytes, which no conversion would mend.
bool holds_utf8_sequences(std::string_view bytes) {
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  const auto length = static_cast<std::int64_t>(bytes.size());
  std::int64_t offset = 0;
  while (offset < length) {
    if (data[offset] < 0x80) {
      ++offset;
      continue;
    }
    UChar32 code_point = 0;
    U8_NEXT(data, offset, length, code_point);
    if (code_point >= 0) return true;
  }
  return false;
}

std::size_t line_of(std::string_view bytes, std::size_t offset) {
  std::size_t line = 1;
  for (std::size_t i = 0; i < offset; ++i) {
    if (bytes[i] == '\n') ++line;
  }
  return line;
}

using Detector = std::unique_ptr<UCharsetDetector, void (*)(UCharsetDetector*)>;

// The most likely of the convertible encodings by ICU's detector, or the
// detector's own first guess (icu_name empty) when none of them is likely.
std::pair<const Encoding*, std::string> detect(std::string_view bytes) {
  UErrorCode status = U_ZERO_ERROR;
  Detector detector(ucsdet_open(&status), &ucsdet_close);
  if (U_FAILURE(status)) return {nullptr, ""};
  ucsdet_setText(detector.get(), bytes.data(), static_cast<int32_t>(bytes.size()), &status);
  int32_t count = 0;
  const UCharsetMatch** matches = ucsdet_detectAll(detector.get(), &count, &status);
  if (U_FAILURE(status) || count == 0) return {nullptr, ""};
  // Single-byte text never holds zero bytes, and UTF-16 of a CSV always
  // does, so the zero bytes rule out the detector's weak guesses.
  const bool has_zero_bytes = bytes.find('\0') != std::string_view::npos;
  for (int32_t m = 0; m < count; ++m) {
    const std::string_view name = ucsdet_getName(matches[m], &status);
    for (const Encoding& encoding : kConvertible) {
      if (name == encoding.icu_name && encoding.has_zero_bytes == has_zero_bytes) {
        return {&encoding, ""};
      }
    }
  }
  return {nullptr, ucsdet_getName(matches[0], &status)};
}

}  // namespace

Utf8Text text_as_utf8(std::string_view bytes, const std::string& file_name) {
  for (const ByteOrderMark& mark : kByteOrderMarks) {
    if (bytes.starts_with(mark.bytes)) return convert(bytes, mark.encoding);
  }
  // Checked before the detector, which takes plain ASCII for Latin-1. Zero
  // bytes are well-formed UTF-8 but never in a CSV export: UTF-16 without a
  // byte-order mark holds them.
  const bool has_zero_bytes = bytes.find('\0') != std::string_view::npos;
  if (!has_zero_bytes && first_invalid_utf8(bytes) == std::string_view::npos) {
    return Utf8Text{std::string(bytes), ""};
  }
  if (bytes.starts_with(kUtf8ByteOrderMark) || (!has_zero_bytes && holds_utf8_sequences(bytes))) {
    throw InputError(file_name + " is UTF-8 text with bytes that are not UTF-8, first on line " +
                     std::to_string(line_of(bytes, first_invalid_utf8(bytes))) +
                     ": save it from the spreadsheet as CSV UTF-8 and upload that");
  }
  if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max())) {
    refuse(file_name, "");
  }
  const auto [encoding, guess] = detect(bytes);
  if (!encoding) refuse(file_name, guess);
  return convert(bytes, *encoding);
}

}  // namespace tessivane
