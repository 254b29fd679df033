// Checking that a text is well-formed UTF-8, the encoding of the working
// files.
#pragma once

#include <string_view>

namespace tessivane {

// The offset of the first byte that does not start a well-formed UTF-8
// sequence (overlongs, surrogates and truncated sequences included), or npos
// when the whole text is well formed.
std::size_t first_invalid_utf8(std::string_view text);

// How many characters (code points) a well-formed UTF-8 text holds: "é" is
// one character of two bytes.
std::size_t utf8_characters(std::string_view text);

}  // namespace tessivane
