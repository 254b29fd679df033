// The identifiers (sourcedId) of the OneRoster bundle. The strictest importers
// take at most 64 characters of letters, digits, ".", "_" and "-", while what a
// record is known by (its key: a user's e-mail, a class's school year,
// code, cells and teacher) may be long and hold anything. So an identifier
// is a short prefix naming the kind of record ("class-") and the first 16
// hex digits of the SHA-256 of its key: the same key gives the same
// identifier in every export, whatever the date or the order of the rows.
//
// Sixteen digits make two keys of one bundle agree by chance about once in
// 10^10 bundles of 50,000 records; when they do, the later key is given 8
// digits more (and 8 more again while needed), so an identifier is never
// written for two records.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>

namespace tessivane {

class OneRosterIds {
 public:
  static constexpr std::size_t kDigits = 16;
  static constexpr std::size_t kDigitsMore = 8;
  static constexpr std::size_t kLongest = 64;

  // Fewer `digits` than kDigits are for tests that need keys to collide.
  explicit OneRosterIds(std::size_t digits = kDigits) : digits_(digits) {}

  // The identifier of `key` among the records of `prefix` ("user-"): the
  // prefix and the first digits of the key's SHA-256 in lower-case hex; the
  // same key asked again gets the same identifier. Throws std::length_error
  // when kLongest characters cannot tell the key from an earlier one, which
  // takes two keys whose SHA-256 agree in nearly all of their 64 digits.
  std::string id(const std::string& prefix, const std::string& key);

 private:
  std::size_t digits_;
  // Each identifier given so far, to the key it was given for.
  std::unordered_map<std::string, std::string> key_of_id_;
};

}  // namespace tessivane
