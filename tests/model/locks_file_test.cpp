// Reading and writing the locks file.
#include <gtest/gtest.h>

#include "model/input_error.h"
#include "model/locks_file.h"
#include "tests/support/temp_folder.h"

namespace tessivane {
namespace {

TEST(LocksFileTest, ReadsColumnsByNameAndQuotedTeachers) {
  const auto locks = parse_locks(
      "\xEF\xBB\xBFperiod,Note,TEACHER,code,Trimester\r\n3,agreed,\"Lee, Ann\",60144,1\r\n\r\n"
      "5,,Bo Kim,60221,3\n",
      "locks.csv");
  ASSERT_EQ(locks.size(), 2u);
  EXPECT_EQ(locks[0].line, 2);
  EXPECT_EQ(locks[0].code, "60144");
  EXPECT_EQ(locks[0].teacher, "Lee, Ann");
  EXPECT_EQ(locks[0].trimester, 0);
  EXPECT_EQ(locks[0].period, 2);
  EXPECT_EQ(locks[1].line, 4);
  EXPECT_EQ(locks[1].period, 4);
  const auto again = parse_locks(locks_file_text(locks), "locks.csv");
  ASSERT_EQ(again.size(), 2u);
  EXPECT_EQ(again[0].teacher, "Lee, Ann");
  EXPECT_EQ(again[1].trimester, 2);
}

// A teacher's name may hold a line break (the survey lets one through): it
// is written quoted and read back whole, and the lines after it keep their
// numbers.
TEST(LocksFileTest, ANameWithALineBreakGoesOutAndComesBack) {
  const std::vector<LockLine> locks = {{2, "60144", "Ann\nLee", 0, 2}, {3, "60221", "Bo", 1, 0}};
  const std::string text = locks_file_text(locks);
  const auto again = parse_locks(text, "locks.csv");
  ASSERT_EQ(again.size(), 2u);
  EXPECT_EQ(again[0].teacher, "Ann\nLee");
  EXPECT_EQ(again[0].line, 2);
  EXPECT_EQ(again[1].teacher, "Bo");
  EXPECT_EQ(again[1].line, 4);  // the break inside the quotes is a line of the file
  try {
    parse_locks(text + "60221,Cy,9,1\r\n", "locks.csv");
    ADD_FAILURE() << "accepted a trimester 9";
  } catch (const InputError& error) {
    EXPECT_NE(std::string(error.what()).find("line 5: the trimester"), std::string::npos)
        << error.what();
  }
}

// Saved from a spreadsheet in a Windows code page or as "Unicode text", the
// file reads as the names it holds.
TEST(LocksFileTest, AFileInAnotherEncodingReadsAsItsText) {
  const std::string western = "Code,Teacher,Trimester,Period\r\n60711,Jos\xe9 M\xfcller,1,1\r\n";
  std::string utf16 = "\xFF\xFE";                   // little-endian, its byte-order mark first
  for (const char c : western) utf16 += {c, '\0'};  // these letters are their own code points
  const std::vector<std::pair<const char*, std::string>> files = {{"windows-1252", western},
                                                                  {"UTF-16", utf16}};
  for (const auto& [encoding, bytes] : files) {
    SCOPED_TRACE(encoding);
    testing::TempFolder folder;
    const auto locks = read_locks_file(folder.write("locks.csv", bytes));
    ASSERT_EQ(locks.size(), 1u);
    EXPECT_EQ(locks[0].teacher, "Jos\xc3\xa9 M\xc3\xbcller");
  }
}

TEST(LocksFileTest, RefusesALineItCannotReadNamingIt) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "locks.csv, line 1: the file is empty"},
      {"Code,Teacher,Trimester\n60144,Ann,1\n", "locks.csv, line 1: the header needs"},
      {"Code,Teacher,Trimester,Period\n60144,Ann,4,1\n", "line 2: the trimester must be 1, 2 or 3"},
      {"Code,Teacher,Trimester,Period\n\n60144,Ann,1,0\n", "line 3: the period must be 1 to 5"},
      {"Code,Teacher,Trimester,Period\n60144,,1,1\n", "line 2: the lock names no teacher"},
      {"Code,Teacher,Trimester,Period\n,Ann,1,1\n", "line 2: the lock names no code"},
      {"Code,Teacher,Trimester,Period\n60144,\"Ann,1,1\n", "line 2: a quoted field is not closed"},
  };
  for (const auto& [text, expected] : cases) {
    try {
      parse_locks(text, "locks.csv");
      ADD_FAILURE() << "accepted: " << text;
    } catch (const InputError& error) {
      EXPECT_NE(std::string(error.what()).find(expected), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace tessivane
