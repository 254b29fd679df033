/*
 * Tests the two class-list checks. Each check either passes, may write warnings to the stream it
 * is given, or throws an InputError whose message names the file and the faulty class by code and
 * name. The refusal helper turns that throw into its message string, so each case compares one
 * string, with "" meaning the check passed. Capacity cases cover text, missing, zero, fractional,
 * tiny, negative and oversized seats. List cases cover an empty list, codes saved as numbers, and
 * classes marked in no trimester.
 */
#include "engine/class_checks.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>

#include "model/input_error.h"
#include "tests/support/records.h"

namespace tessivane {
namespace {

using testing::class_row;

// The message of the InputError the check raises, or "" when it passes.
template <class Check>
std::string refusal(Check check) {
  // Only InputError is caught; any other exception escapes the helper and fails the test.
  try {
    check();
  } catch (const InputError& error) {
    return error.what();
  }
  return "";
}

// Real capacities appear in the messages in the model's rendered form, so -5 shows as "-5.0" and
// 1e22 as "1e+22", while the integer 10001 stays "10001". The integer 10000 is the largest
// capacity that passes.
TEST(ClassChecksTest, CapacitiesARunCannotUseStopItNamingTheClass) {
  struct Case {
    CellValue capacity;
    std::string message;
  };
  // The trailing space lets each case append its own reason after the class name.
  const std::string english = "Class_Data.csv: class 60311 English 11 ";
  const std::vector<Case> cases = {
      {CellValue("30 seats"),
       english + "has capacity \"30 seats\", which is not a number; write the seats as a number "
                 "only"},
      {CellValue::missing(), english + "has no capacity"},
      {CellValue::real(0),
       english + "has capacity 0; only preps (codes beginning with 5) may have no seats"},
      {CellValue::real(1e-300), english + "has capacity 1e-300; a class needs at least one seat"},
      {CellValue::real(-5), english + "has capacity -5.0; a class needs at least one seat"},
      {CellValue::real(std::numeric_limits<double>::infinity()),
       english + "has capacity inf; a class has at most 10,000 seats"},
      {CellValue::real(1e308), english + "has capacity 1e+308; a class has at most 10,000 seats"},
      {CellValue::real(1e22), english + "has capacity 1e+22; a class has at most 10,000 seats"},
      {CellValue::integer(10001), english + "has capacity 10001; a class has at most 10,000 seats"},
      {CellValue::integer(10000), ""},
  };
  for (const auto& c : cases) {
    // The faulty class stands after a sound one: the message names the faulty one.
    std::vector<ClassRow> classes = {class_row("50001", "Prep", "y", 0),
                                     class_row("60111", "English 9", "y", 30),
                                     class_row("60311", "English 11", "y", 30)};
    // In the text case the earlier English 9 also gets a text capacity, "30". The message still
    // names 60311, so a text cell holding only digits passes and only "30 seats" is refused. The
    // zero-seat prep ahead of both passes as well, because its code begins with 5.
    if (c.capacity.is_text()) classes[1].capacity = CellValue("30");
    classes[2].capacity = c.capacity;
    std::ostringstream console;
    EXPECT_EQ(refusal([&] { check_class_capacities(classes, console); }), c.message) << c.message;
  }
}

// A capacity of 30.5 does not throw: it is used, and a single warning line goes to the console.
TEST(ClassChecksTest, AFractionalCapacityIsUsedWithAWarning) {
  std::ostringstream console;
  check_class_capacities({class_row("60111", "English 9", "y", 30.5)}, console);
  EXPECT_EQ(console.str(),
            "Class_Data.csv: class 60111 English 9 has capacity 30.5, which is not a whole "
            "number of seats\n");
}

// saved_number mimics a spreadsheet that stored the code as the real 60111.0. heading has a code
// that is not all digits, so it cannot count as a class.
TEST(ClassChecksTest, AClassListThatLeavesNothingToScheduleStopsTheRun) {
  ClassRow saved_number = class_row("60111", "English 9", "y", 30);
  saved_number.code = CellValue::real(60111.0);
  ClassRow heading = class_row("601 English", "", "", 0);
  struct Case {
    std::vector<ClassRow> classes;
    std::vector<ClassRow> department_rows;
    std::string message;
  };
  // First case: nothing at all. Second case: no classes, but a department row holds a code saved
  // as a number, which selects the spreadsheet hint. Third case: classes are present, yet the
  // prep's y under T1 is not enough to pass, so the run is refused for having nothing marked.
  const std::vector<Case> cases = {
      {{},
       {},
       "Class_Data.csv lists no classes: no row has a course code of digits in its first "
       "column, so there is nothing to schedule"},
      {{},
       {heading, saved_number},
       "Class_Data.csv: the course codes look like numbers saved by a spreadsheet (such as "
       "\"60111.0\"); format the code column as text, export the class list again and upload it"},
      {{class_row("50001", "Prep", "y", 0), class_row("60111", "English 9", "", 30)},
       {},
       "Class_Data.csv marks no class as running in any trimester; mark T1, T2 or T3 with y for "
       "each class and upload the class list again"},
  };
  for (const auto& c : cases) {
    std::ostringstream console;
    EXPECT_EQ(refusal([&] { check_class_list(c.classes, c.department_rows, console); }), c.message);
  }
}

// English 10 and 11 have no y anywhere; English 12 has only a capital Y under T2, and it counts.
// That leaves 2 of 4 unscheduled, reported in one line rather than one line per class.
TEST(ClassChecksTest, ClassesInNoTrimesterAreCountedOnOneLineAndACapitalYCounts) {
  std::vector<ClassRow> classes = {
      class_row("60111", "English 9", "y", 30), class_row("60112", "English 10", "", 30),
      class_row("60113", "English 11", "", 30), class_row("60114", "English 12", "", 30)};
  classes[3].t2 = CellValue("Y");
  std::ostringstream console;
  check_class_list(classes, {}, console);
  EXPECT_EQ(console.str(),
            "2 of 4 classes run in no trimester (no \"y\" under T1, T2 or T3), so they are not "
            "scheduled\n");
  // offered_in(1) reads the T2 cell, the only cell set on this row.
  EXPECT_TRUE(classes[3].offered_in(1));
}

}  // namespace
}  // namespace tessivane
