// The bundle's identifiers: a prefix and the key's SHA-256 digits, the same
// for the same key, short and plain enough for any importer, and never one
// identifier for two keys, even when their digits agree.
#include "reports/oneroster_ids.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace tessivane {
namespace {

bool importable(const std::string& id) {
  if (id.empty() || id.size() > OneRosterIds::kLongest) return false;
  for (char c : id) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '.' || c == '_' || c == '-';
    if (!plain) return false;
  }
  return true;
}

TEST(OneRosterIdsTest, AnIdIsThePrefixAndSixteenDigitsOfTheKeysSha256) {
  OneRosterIds ids;
  // Keys as the bundle makes them, e-mails and formulas among them, and the
  // empty one, whose digits open the standard's digest of "".
  const std::vector<std::vector<std::string>> cases = {
      {"org-", "org-riverbend-high", "org-a17ad55a04408612"},
      {"class-", "class-2026-60111-t1p1-zyoung@school.org", "class-2ca6bc98c6e7727e"},
      {"user-", "=bo@students.org", "user-4871f724b2fa94d4"},
      {"user-", "student-6-ann-lee", "user-221ec2e712d18045"},
      {"term-", "", "term-e3b0c44298fc1c14"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ids.id(c[0], c[1]), c[2]) << c[1];
    EXPECT_EQ(ids.id(c[0], c[1]), c[2]) << c[1] << ", asked again";
  }
  const std::string long_key = "enrollment-class-2026-60221-t1p5+t2p5-" + std::string(200, 'x') +
                               "@school.org-ANN@students.org\r\n,\"";
  EXPECT_TRUE(importable(ids.id("enr-", long_key))) << ids.id("enr-", long_key);
  EXPECT_EQ(ids.id("enr-", long_key).size(), 4u + OneRosterIds::kDigits);
}

// With one digit, 16 values for 300 keys: nearly every key collides with an
// earlier one and needs more digits, as a real collision of 16 would.
TEST(OneRosterIdsTest, AKeyWhoseDigitsAnotherHoldsGetsMoreDigitsNotTheSameId) {
  OneRosterIds ids(1);
  std::vector<std::string> given;
  std::set<std::string> distinct;
  for (int k = 0; k < 300; ++k) {
    given.push_back(ids.id("user-", "student-" + std::to_string(k)));
    distinct.insert(given.back());
    EXPECT_TRUE(importable(given.back())) << given.back();
  }
  EXPECT_EQ(distinct.size(), given.size());
  std::size_t shortest = 0;
  for (const auto& id : distinct) shortest += id.size() == 5u + 1u;
  EXPECT_EQ(shortest, 16u) << "each digit kept by the first key that drew it";
  EXPECT_EQ(given[0].size(), 5u + 1u) << "the first key has no one to yield to";
  // The same key keeps its identifier, lengthened or not, in any order.
  for (int k = 299; k >= 0; --k)
    EXPECT_EQ(ids.id("user-", "student-" + std::to_string(k)), given[k]) << k;
  // Another kind of record does not compete for the same digits.
  EXPECT_EQ(ids.id("class-", "student-0"), "class-" + given[0].substr(5));
}

TEST(OneRosterIdsTest, RefusesRatherThanGoPastSixtyFourCharacters) {
  OneRosterIds ids(1);
  const std::string prefix(60, 'p');
  // 17 keys for 16 values of one digit: two must agree, and 8 digits more
  // would make 69 characters.
  try {
    for (int k = 0; k < 17; ++k) EXPECT_LE(ids.id(prefix, std::to_string(k)).size(), 61u);
    ADD_FAILURE() << "17 keys in 16 identifiers";
  } catch (const std::length_error& error) {
    EXPECT_NE(std::string(error.what()).find("identifier"), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace tessivane
