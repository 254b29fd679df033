#include "model/digit_runs.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace tessivane {

std::vector<std::string> digit_runs(std::string_view text) {
  std::vector<std::string> runs;
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  const auto length = static_cast<int32_t>(text.size());
  int32_t offset = 0;
  std::string run;
  bool in_run = false;
  while (offset < length) {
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
    if (digit) {
      // Every script's digits are read as the ASCII digit of the same value.
      run += static_cast<char>(c < 0x80 ? c : '0' + u_charDigitValue(c));
      in_run = true;
    } else if (in_run) {
      runs.push_back(std::move(run));
      run.clear();
      in_run = false;
    }
  }
  if (in_run) runs.push_back(std::move(run));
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
