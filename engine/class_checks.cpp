#include "engine/class_checks.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "model/codes.h"
#include "model/input_error.h"
#include "model/render.h"

namespace tessivane {

namespace {

// The most seats a class may have: far above any room, yet small enough that
// the section count stays meaningful.
constexpr double kMostSeats = 10'000;

std::string class_description(const ClassRow& row) {
  return plain_form(row.code) + " " + plain_form(row.course_name);
}

[[noreturn]] void fail_for_class(const ClassRow& row, const std::string& fault) {
  throw InputError("Class_Data.csv: class " + class_description(row) + " " + fault);
}

bool runs_somewhere(const ClassRow& row) {
  return row.offered_in(0) || row.offered_in(1) || row.offered_in(2);
}

// A five-digit code that a spreadsheet turned into a number with a decimal
// point ("60111.0"): the import cannot recognise it as a course code.
bool looks_like_a_saved_number(const ClassRow& row) {
  const auto value = row.code.number();
  return row.code.is_real() && value && std::isfinite(*value) && *value == std::floor(*value) &&
         *value >= 10'000 && *value < 100'000;
}

std::optional<double> number_in_text(const CellValue& cell) {
  if (!cell.is_text()) return std::nullopt;
  const std::string& text = cell.as_text();
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

void check_class_list(const std::vector<ClassRow>& class_list,
                      const std::vector<ClassRow>& super_class_list, std::ostream& console) {
  if (class_list.empty()) {
    if (std::any_of(super_class_list.begin(), super_class_list.end(), looks_like_a_saved_number)) {
      throw InputError(
          "Class_Data.csv: the course codes look like numbers saved by a spreadsheet (such as "
          "\"60111.0\"); format the code column as text, export the class list again and upload "
          "it");
    }
    throw InputError(
        "Class_Data.csv lists no classes: no row has a course code of digits in its first "
        "column, so there is nothing to schedule");
  }
  std::vector<const ClassRow*> classes;
  for (const auto& row : class_list) {
    if (!is_prep_code(code_text(row.code))) classes.push_back(&row);
  }
  const auto idle = static_cast<std::int64_t>(std::count_if(
      classes.begin(), classes.end(), [](const ClassRow* row) { return !runs_somewhere(*row); }));
  if (idle == 0) return;
  if (idle == static_cast<std::int64_t>(classes.size())) {
    throw InputError(
        "Class_Data.csv marks no class as running in any trimester; mark T1, T2 or T3 with y for "
        "each class and upload the class list again");
  }
  const auto total = static_cast<std::int64_t>(classes.size());
  console_line(console, std::to_string(idle) + " of " + std::to_string(total) + " " +
                            basic_plural_grammar("class", total) + (idle == 1 ? " runs" : " run") +
                            " in no trimester (no \"y\" under T1, T2 or T3), so " +
                            (idle == 1 ? "it is" : "they are") + " not scheduled");
}

namespace {

// Every class's capacity reads as a number, yet the column is text: a
// heading row holds the text that made it so. Names that row when the
// department rows hold it.
[[noreturn]] void fail_for_heading_capacity(const std::vector<ClassRow>& super_class_list) {
  for (const auto& row : super_class_list) {
    if (is_all_digits(code_text(row.code)) || row.capacity.is_missing()) continue;
    if (row.capacity.is_text() && number_in_text(row.capacity)) continue;
    throw InputError("Class_Data.csv: the heading row " + code_text(row.code) + " has \"" +
                     plain_form(row.capacity) +
                     "\" as its capacity, which makes the capacity column text; leave the "
                     "capacity of heading rows empty");
  }
  throw InputError(
      "Class_Data.csv: the capacity column holds a text that is not a number in a heading "
      "row; leave the capacity of heading rows empty");
}

}  // namespace

void check_class_capacities(const std::vector<ClassRow>& class_list, std::ostream& console,
                            const std::vector<ClassRow>& super_class_list) {
  for (const auto& row : class_list) {
    // One text cell makes the whole column text: name the class that has it.
    if (row.capacity.is_text() && !number_in_text(row.capacity)) {
      fail_for_class(row, "has capacity \"" + row.capacity.as_text() +
                              "\", which is not a number; write the seats as a number only");
    }
  }
  for (const auto& row : class_list) {
    // Every class's capacity reads as a number, yet the column is text: a
    // heading row holds the text that made it so.
    if (row.capacity.is_text()) fail_for_heading_capacity(super_class_list);
    const auto capacity = row.capacity.number();
    if (!capacity || std::isnan(*capacity)) fail_for_class(row, "has no capacity");
    const std::string shown = plain_form(row.capacity);
    if (!std::isfinite(*capacity) || *capacity > kMostSeats) {
      fail_for_class(row, "has capacity " + shown + "; a class has at most 10,000 seats");
    }
    if (is_prep_code(code_text(row.code))) continue;
    if (*capacity == 0) {
      fail_for_class(row, "has capacity 0; only preps (codes beginning with 5) may have no seats");
    }
    // Sections are counted by dividing by the capacity: a class with less
    // than one seat would need more sections than the run could ever make.
    if (*capacity < 1) {
      fail_for_class(row, "has capacity " + shown + "; a class needs at least one seat");
    }
    if (*capacity != std::floor(*capacity)) {
      console_line(console, "Class_Data.csv: class " + class_description(row) + " has capacity " +
                                shown + ", which is not a whole number of seats");
    }
  }
}

}  // namespace tessivane
