/*
 * Checks CellValue equality: a missing cell equals nothing, itself included, and reads as NaN,
 * while numbers compare by value across integer and real, and a text never equals a number.
 */
#include "model/cell_value.h"

#include <gtest/gtest.h>

#include <limits>

namespace tessivane {
namespace {

TEST(CellValueTest, MissingEqualsNothingNotEvenItself) {
  const CellValue missing = CellValue::missing();
  EXPECT_FALSE(missing == missing);
  EXPECT_FALSE(missing == CellValue::real(std::numeric_limits<double>::quiet_NaN()));
  EXPECT_FALSE(missing == CellValue("nan"));
  EXPECT_TRUE(missing.is_missing());
  EXPECT_FALSE(missing.is_text());
  // Order comparisons with a missing cell are all false.
  const double nan = missing.as_real();
  EXPECT_FALSE(nan < 1.0);
  EXPECT_FALSE(nan >= 1.0);
}

TEST(CellValueTest, NumbersCompareByValueTextsByCharacters) {
  EXPECT_TRUE(CellValue::integer(3) == CellValue::real(3.0));
  // An integer and the same digits held as text stay unequal, because their kinds differ.
  EXPECT_FALSE(CellValue::integer(60144) == CellValue("60144"));
  EXPECT_TRUE(CellValue("60144") == CellValue("60144"));
  EXPECT_FALSE(CellValue("y") == CellValue("Y"));
}

}  // namespace
}  // namespace tessivane
