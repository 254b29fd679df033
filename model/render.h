// The fixed text forms in which every value reaches the outside: console
// lines, messages, window texts and the cells of the schedule files.
//
// The plain form is a value on its own (a console item, a CSV cell); the
// nested form is an element inside a list or tuple. They differ only for
// texts, which are quoted and escaped when nested. Everything that prints or
// writes goes through these functions, so a console line and a CSV cell can
// never disagree about a value.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "model/cell_value.h"
#include "model/value.h"

namespace tessivane {

// Shortest round-trip digits; fixed notation from 0.0001 up to (not
// including) 1e16, exponent notation otherwise; "nan", "inf", "-0.0".
std::string render_real(double value);

// A figure for people to read, one digit after the point ("90.7"), as the
// summaries and comparisons show percentages.
std::string render_one_place(double value);

std::string plain_form(const CellValue& value);
std::string nested_form(const CellValue& value);
std::string plain_form(const Value& value);
std::string nested_form(const Value& value);

// The plain form of a list of reals, exactly as plain_form(Value::list(...))
// writes it, without building a Value for each: score lists are long.
std::string plain_form_of_reals(const std::vector<double>& values);

// Rounds the exact binary value to two places after the point, an exact tie
// going to the even digit (0.125 gives 0.12, 2.675 gives 2.67). NaN and the
// infinities come back unchanged; so does an integer cell.
double round_two_places(double value);
CellValue round_two_places(const CellValue& value);

// The word agreed with a count: "student" for 1, "students" otherwise;
// "class" becomes "classes", "study" becomes "studies".
std::string basic_plural_grammar(std::string_view word, std::int64_t quantity);

// Items as a sentence lists them: "A", "A and B", "A, B and C" (with
// `last_joiner` " and " or " or ").
std::string word_list(const std::vector<std::string>& items, std::string_view last_joiner);

// One console line: the plain forms of the items joined by one blank, then a
// line break.
template <class... Items>
void console_line(std::ostream& out, const Items&... items) {
  bool first = true;
  ((out << (first ? "" : " ") << plain_form(Value(items)), first = false), ...);
  out << '\n';
}

}  // namespace tessivane
