/*
 * Gives records short identifiers that follow from their keys alone. An identifier is made longer
 * only when an earlier, different key already holds it.
 */
#include "reports/oneroster_ids.h"

#include <stdexcept>

#include "reports/sha256.h"

namespace tessivane {

std::string OneRosterIds::id(const std::string& prefix, const std::string& key) {
  const std::string digits = sha256_hex(key);
  // With 16 digits and the prefix "class-" (6 characters), the loop tries 16, 24, 32, 40, 48 and
  // 56 digits; 64 digits would make 70 characters and ends the loop.
  for (std::size_t count = digits_; prefix.size() + count <= kLongest; count += kDigitsMore) {
    std::string candidate = prefix + digits.substr(0, count);
    const auto [holder, fresh] = key_of_id_.try_emplace(candidate, key);
    // A key asked for again finds its own entry and gets the same identifier back.
    if (fresh || holder->second == key) return candidate;
  }
  throw std::length_error("Two records of the OneRoster bundle, one of them known as \"" + key +
                          "\", cannot be told apart by identifiers of at most " +
                          std::to_string(kLongest) + " characters");
}

}  // namespace tessivane
