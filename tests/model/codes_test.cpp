#include "model/codes.h"

#include <gtest/gtest.h>

#include "model/records.h"

namespace tessivane {
namespace {

TEST(CodeTest, CodesCompareByPlainForm) {
  EXPECT_TRUE(same_code(CellValue::integer(60144), CellValue("60144")));
  EXPECT_TRUE(same_code_text(CellValue::integer(60144), "60144"));
  EXPECT_FALSE(same_code(CellValue::real(60144.0), CellValue("60144")));
  EXPECT_FALSE(same_code(CellValue::real(60144.0), CellValue::integer(60144)));
  EXPECT_FALSE(same_code(CellValue("060144"), CellValue::integer(60144)));
}

TEST(CodeTest, DigitPositionsNameTheSpecialKinds) {
  struct Case {
    const char* code;
    bool prep, course, off_roll, unscheduled_credit, never_small, full_capacity;
  };
  const Case cases[] = {
      {"50013", true, false, false, false, false, false},
      {"60144", false, true, false, false, false, false},
      {"60914", false, true, true, false, true, false},
      {"60941", false, true, true, false, true, true},
      {"60207", false, true, false, false, false, false},
      {"62007", false, true, false, true, false, false},
      {"61007", false, true, false, false, false, false},
      {"61021", false, true, false, false, true, false},
      {"6", false, true, false, false, false, false},
      {"", false, false, false, false, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(is_prep_code(c.code), c.prep) << c.code;
    EXPECT_EQ(is_course_code(c.code), c.course) << c.code;
    EXPECT_EQ(is_off_roll_code(c.code), c.off_roll) << c.code;
    EXPECT_EQ(earns_teacher_credit_unscheduled(c.code), c.unscheduled_credit) << c.code;
    EXPECT_EQ(is_never_small(c.code), c.never_small) << c.code;
    EXPECT_EQ(needs_no_head_room(c.code), c.full_capacity) << c.code;
  }
}

TEST(CodeTest, SlicesCountCharactersNotBytes) {
  // Arabic-Indic digits take two bytes each.
  const std::string arabic = "\xd9\xa6\xd9\xa0\xd9\xa9\xd9\xa1\xd9\xa4";
  EXPECT_EQ(code_slice(arabic, 1, 3), "\xd9\xa0\xd9\xa9");
  EXPECT_EQ(code_slice("60144", 3, 4), "4");
  EXPECT_EQ(code_slice("601", 3, 4), "");
  EXPECT_TRUE(is_all_digits(arabic));
  EXPECT_TRUE(is_all_digits("007"));
  EXPECT_FALSE(is_all_digits(""));
  EXPECT_FALSE(is_all_digits("601 English"));
  EXPECT_FALSE(is_all_digits("60144.0"));
}

TEST(ClassRowTest, AYOfEitherCaseOffersATrimester) {
  ClassRow row{CellValue("60144"),
               CellValue("English 9"),
               CellValue("Y"),
               CellValue("yes"),
               CellValue("y"),
               CellValue::integer(30),
               {},
               {}};
  EXPECT_TRUE(row.offered_in(0));
  EXPECT_FALSE(row.offered_in(1));
  EXPECT_TRUE(row.offered_in(2));
  row.t3 = CellValue::missing();
  EXPECT_FALSE(row.offered_in(2));
}

}  // namespace
}  // namespace tessivane
