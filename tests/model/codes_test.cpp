/*
 * Tests the code rules: codes compare by their plain text form, digit positions mark the special
 * kinds of code, slices and digit checks count characters rather than bytes, a class row offers a
 * trimester on a lone y, and cells are numbered and labelled trimester by trimester from 0.
 */
#include "model/codes.h"

#include <gtest/gtest.h>

#include <optional>

#include "model/records.h"

namespace tessivane {
namespace {

TEST(CodeTest, CodesCompareByPlainForm) {
  EXPECT_TRUE(same_code(CellValue::integer(60144), CellValue("60144")));
  EXPECT_TRUE(same_code_text(CellValue::integer(60144), "60144"));
  // A real cell never matches a code, not even the same number held as an integer; only an integer
  // and its digits as text agree.
  EXPECT_FALSE(same_code(CellValue::real(60144.0), CellValue("60144")));
  EXPECT_FALSE(same_code(CellValue::real(60144.0), CellValue::integer(60144)));
  // A leading zero makes a different code, so the plain form is compared as text, not as a number.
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

// The board, the improvement, the locks and the figures all ask these; a
// prep's fifth digit names its period, 6 any free one.
TEST(CodeTest, WhichCodesFixTheirPeriodAndNeedNoTeacher) {
  struct Case {
    CellValue code;
    bool tutor;
    std::optional<int> prep_period;
    bool free_period_prep, needs_no_teacher, period_fixed;
  };
  // The fifth digit of a prep minus one gives its period: 50011 gives 0 and 50015 gives 4, while
  // 50016 is a free-period prep with no fixed period.
  const Case cases[] = {
      {CellValue("61023"), true, std::nullopt, false, true, true},
      {CellValue::integer(61023), true, std::nullopt, false, true, true},
      {CellValue::real(61023.0), false, std::nullopt, false, false, false},
      {CellValue("061023"), false, std::nullopt, false, false, false},
      {CellValue("50011"), false, 0, false, false, true},
      {CellValue("50015"), false, 4, false, false, true},
      {CellValue("50016"), false, std::nullopt, true, false, false},
      // No period and no free period: the run never places such a prep.
      {CellValue("50010"), false, std::nullopt, false, false, true},
      {CellValue("5001"), false, std::nullopt, false, false, true},
      {CellValue("60914"), false, std::nullopt, false, true, true},
      {CellValue("60941"), false, std::nullopt, false, true, true},
      {CellValue("60144"), false, std::nullopt, false, false, false},
      {CellValue("60143"), false, std::nullopt, false, false, false},
      {CellValue(""), false, std::nullopt, false, false, false},
  };
  for (const auto& c : cases) {
    // code_text renders the cell, and the real 61023.0 yields a text that none of these predicates
    // treats as the tutor code.
    const std::string code = code_text(c.code);
    SCOPED_TRACE(c.code.is_real() ? "real " + code : code);
    EXPECT_EQ(is_tutor_code(code), c.tutor);
    EXPECT_EQ(prep_period(code), c.prep_period);
    EXPECT_EQ(is_free_period_prep(code), c.free_period_prep);
    EXPECT_EQ(needs_no_teacher(code), c.needs_no_teacher);
    EXPECT_EQ(period_fixed_by_code(code), c.period_fixed);
  }
}

TEST(CodeTest, SlicesCountCharactersNotBytes) {
  // Arabic-Indic digits take two bytes each.
  const std::string arabic = "\xd9\xa6\xd9\xa0\xd9\xa9\xd9\xa1\xd9\xa4";
  // Characters 1 and 2 of five two-byte characters come back as four bytes, so the end index is
  // exclusive and counts characters.
  EXPECT_EQ(code_slice(arabic, 1, 3), "\xd9\xa0\xd9\xa9");
  EXPECT_EQ(code_slice("60144", 3, 4), "4");
  EXPECT_EQ(code_slice("601", 3, 4), "");
  EXPECT_TRUE(is_all_digits(arabic));
  EXPECT_TRUE(is_all_digits("007"));
  // An empty string is not all digits, and a decimal point or a space fails the check even with
  // digits around it.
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
  // The trimester flags hold Y, yes and y: only a lone y of either case offers, so yes leaves T2
  // unoffered.
  EXPECT_TRUE(row.offered_in(0));
  EXPECT_FALSE(row.offered_in(1));
  EXPECT_TRUE(row.offered_in(2));
  row.t3 = CellValue::missing();
  EXPECT_FALSE(row.offered_in(2));
}

// Trimesters and periods are counted from 0 and shown from 1, cells
// trimester by trimester.
TEST(CellLabelTest, NamesTrimesterAndPeriodFromOne) {
  const struct {
    int cell;
    const char* label;
  } cases[] = {{0, "T1 P1"}, {4, "T1 P5"}, {5, "T2 P1"}, {8, "T2 P4"}, {14, "T3 P5"}};
  for (const auto& c : cases) {
    EXPECT_EQ(cell_label(c.cell), c.label);
    // Cell 8 splits into trimester 8 / 5 = 1 and period 8 % 5 = 3, shown as T2 P4.
    EXPECT_EQ(cell_label(c.cell / ScheduleGrid::kPeriods, c.cell % ScheduleGrid::kPeriods),
              c.label);
  }
  EXPECT_EQ(trimester_label(2), "T3");
  EXPECT_EQ(trimester_name(2), "Trimester 3");
}

TEST(ScheduleGridTest, SectionsAreFoundWhereTheyStandInGridOrder) {
  ScheduleGrid grid;
  const Section section{CellValue("60144"), CellValue("English 9"), CellValue("A"), {}};
  const std::size_t spanning = grid.append(2, 1, section);
  grid.append(0, 3, section);
  grid.append_existing(0, 4, spanning);
  grid.sections.push_back(section);  // in the table, standing nowhere
  // Section 0 stands at cell 11 (T3 P2) and, through append_existing, at cell 4 (T1 P5), listed in
  // ascending order; section 1 stands at cell 3; the pushed section stands nowhere.
  EXPECT_EQ(grid.cells_by_section(), (std::vector<std::vector<int>>{{4, 11}, {3}, {}}));
  EXPECT_EQ(grid.standing_sections(), (std::vector<bool>{true, true, false}));
  std::vector<std::pair<int, std::size_t>> visits;
  grid.for_each_standing_section([&](int trimester, int period, std::size_t index) {
    visits.emplace_back(ScheduleGrid::cell_number(trimester, period), index);
  });
  // Each standing section is visited once, at its first cell in grid order, so section 0 appears
  // at cell 4 and not again at cell 11.
  EXPECT_EQ(visits, (std::vector<std::pair<int, std::size_t>>{{3, 1}, {4, 0}}));
}

}  // namespace
}  // namespace tessivane
