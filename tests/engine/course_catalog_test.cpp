/*
 * Tests CourseCatalog, which merges class rows by code. Codes keep first-seen order, the first row
 * supplies the name, and the largest capacity sets the seats. The trimesters a code runs in are
 * the union over its rows, also given as a 15-bit mask of allowed cells, five per trimester.
 */
#include "engine/course_catalog.h"

#include <gtest/gtest.h>

#include "model/render.h"
#include "tests/support/records.h"

namespace tessivane {
namespace {

using testing::class_row;

// A code on two rows (one written as an integer) takes the most seats and
// every trimester of either; the first row names it.
TEST(CourseCatalogTest, ACodeOnSeveralRowsTakesTheMostSeatsAndEveryTrimester) {
  std::vector<ClassRow> classes = {class_row("60144", "English 9", "y", 28),
                                   class_row("60221", "Algebra", "yyy", 30),
                                   class_row("60144", "English 9 (second row)", "--y", 30.5),
                                   class_row("50013", "Prep", "yyy", 0)};
  // Written as an integer, the code still merges with the "60144" text rows.
  classes[2].code = CellValue::integer(60144);
  const CourseCatalog catalog(classes);

  EXPECT_EQ(catalog.codes(), (std::vector<std::string>{"60144", "60221", "50013"}));
  EXPECT_EQ(plain_form(catalog.first_row("60144").course_name), "English 9");
  EXPECT_DOUBLE_EQ(catalog.largest_capacity("60144"), 30.5);
  // The largest capacity, 30.5, gives 31 seats.
  EXPECT_EQ(catalog.seats("60144"), 31);
  EXPECT_EQ(catalog.seats("60221"), 30);
  EXPECT_EQ(catalog.seats("50013"), 0);
  EXPECT_TRUE(catalog.runs_in("60144", 0));
  EXPECT_FALSE(catalog.runs_in("60144", 1));
  EXPECT_TRUE(catalog.runs_in("60144", 2));
  // "y" gives trimester 1 and "--y" only trimester 3, so the mask skips trimester 2's bits.
  EXPECT_EQ(catalog.allowed_cells("60144"), trimester_cells(0) | trimester_cells(2));
  EXPECT_EQ(catalog.allowed_cells("60221"), 0x7FFF);
}

TEST(CourseCatalogTest, ACodeWithoutARowHasNoSeatsAndRunsNowhere) {
  std::vector<ClassRow> classes = {class_row("60144", "English 9", "", 28)};
  classes.push_back(class_row("60150", "Art", "y", 0));
  // A missing capacity yields zero seats, but the row still counts for its trimester.
  classes.back().capacity = CellValue::missing();
  const CourseCatalog catalog(classes);

  EXPECT_FALSE(catalog.has_class("61914"));
  EXPECT_EQ(catalog.seats("61914"), 0);
  EXPECT_FALSE(catalog.runs_in_some_trimester("61914"));
  EXPECT_EQ(catalog.allowed_cells("61914"), 0);
  // A class that runs in no trimester, and one without a capacity.
  EXPECT_TRUE(catalog.has_class("60144"));
  EXPECT_FALSE(catalog.runs_in_some_trimester("60144"));
  EXPECT_EQ(catalog.seats("60150"), 0);
  EXPECT_TRUE(catalog.runs_in_some_trimester("60150"));
}

TEST(CourseCatalogTest, TrimesterCellsAreFiveCellsEach) {
  // Trimester t owns bits 5t to 5t+4: bits 0–4, 5–9 and 10–14.
  EXPECT_EQ(trimester_cells(0), 0x001F);
  EXPECT_EQ(trimester_cells(1), 0x03E0);
  EXPECT_EQ(trimester_cells(2), 0x7C00);
}

}  // namespace
}  // namespace tessivane
