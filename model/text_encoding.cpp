#include "model/text_encoding.h"

#include <unicode/uchar.h>
#include <unicode/ucsdet.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "model/input_error.h"
#include "model/utf8.h"

namespace tessivane {

namespace {

struct Encoding {
  const char* icu_name;    // as ICU's converters name it
  const char* shown_name;  // as the note names it
};

// The single-byte code pages spreadsheet programs save CSV text in. Latin-1 is read as
// Windows-1252, which agrees with it on every printable character and adds
// the curly quotes and dashes that Excel writes.
struct CodePage {
  Encoding encoding;
  const char* described;  // for a question or a refusal
};

constexpr std::array<CodePage, 3> kCodePages = {{
    {{"windows-1252", "Windows-1252"}, "Windows-1252 (Western European)"},
    {{"windows-1250", "Windows-1250"}, "Windows-1250 (Central European)"},
    {{"windows-1251", "Windows-1251"}, "Windows-1251 (Cyrillic)"},
}};
constexpr std::size_t kWestern = 0;
constexpr std::size_t kCentral = 1;
constexpr std::size_t kCyrillic = 2;
constexpr Encoding kLatin1 = {"ISO-8859-1", "Latin-1 (ISO-8859-1)"};
constexpr Encoding kUtf16Little = {"UTF-16LE", "UTF-16"};
constexpr Encoding kUtf16Big = {"UTF-16BE", "UTF-16"};

struct ByteOrderMark {
  std::string_view bytes;
  Encoding encoding;
};

// Longest first: the UTF-32 little-endian mark begins with the UTF-16 one.
constexpr std::array<ByteOrderMark, 4> kByteOrderMarks = {{
    {std::string_view("\xFF\xFE\0\0", 4), {"UTF-32LE", "UTF-32"}},
    {std::string_view("\0\0\xFE\xFF", 4), {"UTF-32BE", "UTF-32"}},
    {"\xFF\xFE", kUtf16Little},
    {"\xFE\xFF", kUtf16Big},
}};

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kSaveAsUtf8 =
    ": save it from the spreadsheet as CSV UTF-8 and upload that";

[[noreturn]] void refuse(const std::string& file_name, const std::string& guess) {
  std::string message = file_name + " is not UTF-8 text";
  if (!guess.empty()) message += " (it looks like " + guess + ", which cannot be read here)";
  throw InputError(message + std::string(kSaveAsUtf8));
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

// UTF-16 text of a CSV export is mostly ASCII, so every other byte is zero;
// a UTF-8 file with a stray zero byte is not UTF-16.
std::optional<Encoding> utf16_without_mark(std::string_view bytes) {
  std::size_t zeros[2] = {0, 0};
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\0') ++zeros[i % 2];
  }
  const std::size_t half = bytes.size() / 2;
  if (half == 0) return std::nullopt;
  if (zeros[1] * 3 >= half && zeros[0] * 3 < half) return kUtf16Little;
  if (zeros[0] * 3 >= half && zeros[1] * 3 < half) return kUtf16Big;
  return std::nullopt;
}

// A lone half of a UTF-16 surrogate pair would silently become U+FFFD.
void require_whole_utf16(std::string_view bytes, const Encoding& encoding,
                         const std::string& file_name) {
  const bool little = std::string_view(encoding.icu_name) == kUtf16Little.icu_name;
  std::size_t line = 1;
  bool expecting_low = false;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto first = static_cast<std::uint8_t>(bytes[i]);
    const auto second = static_cast<std::uint8_t>(bytes[i + 1]);
    const auto unit =
        static_cast<std::uint16_t>(little ? first | second << 8 : second | first << 8);
    const bool high = unit >= 0xD800 && unit <= 0xDBFF;
    const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
    if (expecting_low != low) {
      throw InputError(file_name + " holds a broken character (half of a UTF-16 pair) on line " +
                       std::to_string(line) + std::string(kSaveAsUtf8));
    }
    expecting_low = high;
    if (unit == '\n') ++line;
  }
  if (expecting_low) {
    throw InputError(file_name + " holds a broken character (half of a UTF-16 pair) on line " +
                     std::to_string(line) + std::string(kSaveAsUtf8));
  }
}

using Detector = std::unique_ptr<UCharsetDetector, void (*)(UCharsetDetector*)>;

// The detector's first guess, for a refusal to name.
struct Detection {
  std::string first_guess;
};

Detection detect(std::string_view bytes) {
  Detection detection;
  UErrorCode status = U_ZERO_ERROR;
  Detector detector(ucsdet_open(&status), &ucsdet_close);
  if (U_FAILURE(status)) return detection;
  ucsdet_setText(detector.get(), bytes.data(), static_cast<int32_t>(bytes.size()), &status);
  const UCharsetMatch* match = ucsdet_detect(detector.get(), &status);
  if (U_SUCCESS(status) && match != nullptr) detection.first_guess = ucsdet_getName(match, &status);
  return detection;
}

// Punctuation (quotes, dashes, the ellipsis, the bullet), spaces and signs
// such as ™ and ° stand between words and at their edges, as ASCII
// punctuation does, and each is the same character in all of these code
// pages. Currency signs, superscript digits and lone accents are not: their
// bytes are letters in another code page (£ is Ł, ³ is ł, ¯ is Ż), so inside
// a word they still show a misread.
bool stands_between_words(UChar32 c) {
  const auto category = static_cast<UCharCategory>(u_charType(c));
  return u_ispunct(c) || category == U_OTHER_SYMBOL || category == U_SPACE_SEPARATOR;
}

// ¿ and ¡ open a Spanish sentence, so they stand before a word; after a
// letter they are the ż of Polish or the ї of Ukrainian read as Western.
bool opens_a_sentence(UChar32 c) { return c == 0xBF || c == 0xA1; }

// Whether the text, read in a code page, reads as names and words do: every
// character beyond ASCII inside a word is a letter, no word mixes Latin and
// other letters, and most words are not made of accented Latin letters
// alone, as the words of another script read in the wrong code page are.
bool reads_as_words(const icu::UnicodeString& text) {
  struct Word {
    int ascii_letters = 0;
    int accented = 0;
    bool other_script = false;
    bool odd_character = false;
    bool beyond_ascii = false;
    bool has_letters() const { return ascii_letters + accented > 0 || other_script; }
  } word;
  std::size_t words_beyond_ascii = 0;
  std::size_t accented_only = 0;
  auto end_word = [&] {
    const Word ended = word;
    word = Word{};
    if (ended.beyond_ascii) ++words_beyond_ascii;
    if (ended.accented >= 3 && ended.ascii_letters == 0) ++accented_only;
    return (ended.odd_character && ended.has_letters()) ||
           (ended.other_script && ended.ascii_letters + ended.accented > 0);
  };
  for (int32_t i = 0; i < text.length();) {
    const UChar32 c = text.char32At(i);
    i += U16_LENGTH(c);
    if (c < 0x80) {
      if (u_isalpha(c)) {
        ++word.ascii_letters;
      } else if (!u_isdigit(c) && end_word()) {
        return false;
      }
      continue;
    }
    if (stands_between_words(c) && !(opens_a_sentence(c) && word.has_letters())) {
      if (end_word()) return false;
      continue;
    }
    word.beyond_ascii = true;
    UErrorCode status = U_ZERO_ERROR;
    if (u_iscntrl(c) || c == 0xFFFD || !u_isalpha(c)) {
      word.odd_character = true;
    } else if (uscript_getScript(c, &status) == USCRIPT_LATIN) {
      ++word.accented;
    } else {
      word.other_script = true;
    }
  }
  if (end_word()) return false;
  return accented_only * 2 <= words_beyond_ascii;
}

[[noreturn]] void refuse_unclear(const std::string& file_name,
                                 const std::vector<std::size_t>& pages) {
  std::vector<std::string> likely;
  std::string listed;
  for (std::size_t k = 0; k < pages.size(); ++k) {
    likely.emplace_back(kCodePages[pages[k]].encoding.icu_name);
    if (k > 0) listed += k + 1 == pages.size() ? " or " : ", ";
    listed += kCodePages[pages[k]].described;
  }
  throw UnclearEncoding(file_name +
                            " is not UTF-8 text, and its encoding is not clear: it may be " +
                            listed + std::string(kSaveAsUtf8),
                        likely);
}

// Bytes that Central European text uses often for a letter that Western
// European text hardly uses in that place (ř, ě, ň, ů, ő, ű, ś and their
// capitals, read in Windows-1252 as ø, ì, ò, ù, õ, û, œ), and bytes for
// letters common in the West and rare in the centre (à, å read as ŕ, ĺ).
constexpr std::string_view kCentralEvidence =
    "\xF8\xD8\xEC\xCC\xF2\xD2\xF9\xD9\xF5\xD5\xFB\xDB\x9C\x8C";
constexpr std::string_view kWesternEvidence = "\xE0\xC0\xE5\xC5";

// Between Windows-1252 and Windows-1250, when the text reads as words in
// both: the one its bytes clearly speak for (two bytes for the centre and
// none for the west, or none for the centre), or nothing when unclear.
std::optional<std::size_t> western_or_central(std::string_view bytes) {
  std::size_t central = 0, western = 0;
  for (const char c : bytes) {
    if (kCentralEvidence.find(c) != std::string_view::npos) ++central;
    if (kWesternEvidence.find(c) != std::string_view::npos) ++western;
  }
  if (central == 0) return kWestern;
  if (central >= 2 && western == 0) return kCentral;
  return std::nullopt;
}

// Cyrillic text is written mostly in the letters А to я, the bytes 0xC0 to
// 0xFF of Windows-1251; a text without one of them is not Cyrillic, whatever
// its other bytes read as there (the euro sign of the West is Ђ).
bool holds_cyrillic_alphabet(std::string_view bytes) {
  return std::any_of(bytes.begin(), bytes.end(),
                     [](char c) { return static_cast<unsigned char>(c) >= 0xC0; });
}

// The code pages the text reads as words in (Cyrillic only when it holds
// letters of that alphabet), one for each distinct text they give: code
// pages that read it alike are one reading, with nothing to ask, and the
// first of them (the Western one, when it is among them) stands for the
// others.
std::vector<std::size_t> distinct_readings(std::string_view bytes) {
  std::vector<std::size_t> pages;
  std::vector<icu::UnicodeString> texts;
  for (std::size_t page = 0; page < kCodePages.size(); ++page) {
    if (page == kCyrillic && !holds_cyrillic_alphabet(bytes)) continue;
    icu::UnicodeString text(bytes.data(), static_cast<int32_t>(bytes.size()),
                            kCodePages[page].encoding.icu_name);
    if (!reads_as_words(text)) continue;
    if (std::find(texts.begin(), texts.end(), text) != texts.end()) continue;
    texts.push_back(std::move(text));
    pages.push_back(page);
  }
  return pages;
}

Utf8Text single_byte_text(std::string_view bytes, const std::string& file_name) {
  const std::vector<std::size_t> plausible = distinct_readings(bytes);
  if (plausible.empty()) refuse(file_name, detect(bytes).first_guess);
  std::size_t chosen = plausible.front();
  if (plausible.size() > 1) {
    const std::optional<std::size_t> clear =
        plausible == std::vector<std::size_t>{kWestern, kCentral} ? western_or_central(bytes)
                                                                  : std::nullopt;
    if (!clear) refuse_unclear(file_name, plausible);
    chosen = *clear;
  }
  // Latin-1 is named so when no byte uses what Windows-1252 adds to it.
  const bool latin1 = chosen == kWestern && std::none_of(bytes.begin(), bytes.end(), [](char c) {
                        const auto byte = static_cast<unsigned char>(c);
                        return byte >= 0x80 && byte <= 0x9F;
                      });
  return convert(bytes, latin1 ? kLatin1 : kCodePages[chosen].encoding);
}

}  // namespace

UnclearEncoding::UnclearEncoding(const std::string& message, std::vector<std::string> likely)
    : InputError(message), likely_(std::move(likely)) {}

Utf8Text text_as_utf8(std::string_view bytes, const std::string& file_name) {
  for (const ByteOrderMark& mark : kByteOrderMarks) {
    if (!bytes.starts_with(mark.bytes)) continue;
    if (std::string_view(mark.encoding.shown_name) == "UTF-16") {
      require_whole_utf16(bytes.substr(2), mark.encoding, file_name);
    }
    return convert(bytes, mark.encoding);
  }
  const std::optional<Encoding> utf16 = utf16_without_mark(bytes);
  // Checked before the detector, which takes plain ASCII for Latin-1. A
  // UTF-8 byte-order mark says the text is UTF-8, however many of its bytes
  // are zero.
  const bool marked_utf8 = bytes.starts_with(kUtf8ByteOrderMark);
  if ((marked_utf8 || !utf16) && first_invalid_utf8(bytes) == std::string_view::npos) {
    return Utf8Text{std::string(bytes), ""};
  }
  if (marked_utf8 || (!utf16 && holds_utf8_sequences(bytes))) {
    throw InputError(file_name + " is UTF-8 text with bytes that are not UTF-8, first on line " +
                     std::to_string(line_of(bytes, first_invalid_utf8(bytes))) +
                     std::string(kSaveAsUtf8));
  }
  if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max())) {
    refuse(file_name, "");
  }
  if (utf16) {
    require_whole_utf16(bytes, *utf16, file_name);
    return convert(bytes, *utf16);
  }
  return single_byte_text(bytes, file_name);
}

std::string encoding_description(const std::string& icu_name) {
  for (const CodePage& page : kCodePages) {
    if (icu_name == page.encoding.icu_name) return page.described;
  }
  return icu_name;
}

Utf8Text text_in_encoding(std::string_view bytes, const std::string& icu_name) {
  for (const CodePage& page : kCodePages) {
    if (icu_name == page.encoding.icu_name) return convert(bytes, page.encoding);
  }
  throw InputError("Unknown encoding " + icu_name);
}

}  // namespace tessivane
