// Finding course codes in free-text answers: every maximal run of decimal
// digits, in any script ("60144 English 9" holds the runs "60144" and "9").
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tessivane {

// The runs in order of appearance. Digits of other scripts (Arabic-Indic,
// full-width, ...) are written as the ASCII digits of the same value, so a
// code typed with them is the same code.
std::vector<std::string> digit_runs(std::string_view text);

// The number of characters (not bytes) of a UTF-8 text.
std::size_t character_count(std::string_view text);

}  // namespace tessivane
