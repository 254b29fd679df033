/*
 * Checks UTF-8 with ICU's U8_NEXT macro and counts code points; both walk the text's bytes once,
 * front to back.
 */
#include "model/utf8.h"

#include <unicode/utf8.h>

#include <cstdint>

namespace tessivane {

std::size_t first_invalid_utf8(std::string_view text) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  const auto length = static_cast<std::int64_t>(text.size());
  std::int64_t offset = 0;
  while (offset < length) {
    if (bytes[offset] < 0x80) {
      ++offset;
      continue;
    }
    const std::int64_t start = offset;
    UChar32 code_point = 0;
    // U8_NEXT moves offset past the whole sequence and yields a negative code point when it is
    // malformed.
    U8_NEXT(bytes, offset, length, code_point);
    if (code_point < 0) return static_cast<std::size_t>(start);
  }
  return std::string_view::npos;
}

std::size_t utf8_characters(std::string_view text) {
  std::size_t characters = 0;
  for (const char byte : text) {
    // Continuation bytes have the form 10xxxxxx; every other byte starts a character.
    if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) ++characters;
  }
  return characters;
}

}  // namespace tessivane
