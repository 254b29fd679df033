#include "model/digit_runs.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace tessivane {

std::vector<std::string> digit_runs(std::string_view text) {
  std::vector<std::string> runs;
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  const auto length = static_cast<int32_t>(text.size());
  int32_t offset = 0;
  int32_t run_start = -1;
  while (offset < length) {
    const int32_t start = offset;
    UChar32 c;
    bool digit = false;
    if (bytes[offset] < 0x80) {
      // ASCII, nearly every byte of a survey export, needs no character lookup.
      c = bytes[offset++];
      digit = c >= '0' && c <= '9';
    } else {
      U8_NEXT(bytes, offset, length, c);
      digit = c >= 0 && u_charType(c) == U_DECIMAL_DIGIT_NUMBER;
    }
    if (digit && run_start < 0) run_start = start;
    if (!digit && run_start >= 0) {
      runs.emplace_back(text.substr(run_start, start - run_start));
      run_start = -1;
    }
  }
  if (run_start >= 0) runs.emplace_back(text.substr(run_start));
  return runs;
}

std::size_t character_count(std::string_view text) {
  std::size_t count = 0;
  for (unsigned char byte : text) {
    if ((byte & 0xC0) != 0x80) ++count;
  }
  return count;
}

}  // namespace tessivane
