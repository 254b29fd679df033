/*
 * Compares course codes by their plain form and reads single characters of a code. Characters are
 * counted in Unicode characters by walking the UTF-8 with ICU's U8_NEXT. code_slice rests on that
 * walk, and each classification test rests on code_slice or on a byte prefix.
 */
#include "model/codes.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "model/render.h"

namespace tessivane {

std::string code_text(const CellValue& code) { return plain_form(code); }

// Two texts are compared byte for byte, without building their plain forms.
bool same_code(const CellValue& a, const CellValue& b) {
  if (a.is_text() && b.is_text()) return a.as_text() == b.as_text();
  return plain_form(a) == plain_form(b);
}

bool same_code_text(const CellValue& a, std::string_view b) {
  if (a.is_text()) return a.as_text() == b;
  return plain_form(a) == b;
}

namespace {

// Calls visit(code_point) for each character; an invalid byte reads as a
// negative code point, which is no digit.
template <class Visit>
void for_each_character(std::string_view text, Visit visit) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  const auto length = static_cast<int32_t>(text.size());
  int32_t offset = 0;
  while (offset < length) {
    const int32_t start = offset;
    UChar32 c;
    // U8_NEXT moves offset past one character and yields a negative value for an invalid sequence.
    // start and offset are the character's byte bounds, and visit returning false stops the walk.
    U8_NEXT(bytes, offset, length, c);
    if (!visit(c, static_cast<std::size_t>(start), static_cast<std::size_t>(offset))) return;
  }
}

bool is_digit_character(UChar32 c) {
  if (c < 0) return false;
  if (c < 0x80) return c >= '0' && c <= '9';
  // Beyond ASCII, any character whose ICU numeric type is decimal or digit counts.
  const auto type = u_getIntPropertyValue(c, UCHAR_NUMERIC_TYPE);
  return type == U_NT_DECIMAL || type == U_NT_DIGIT;
}

}  // namespace

bool is_all_digits(std::string_view text) {
  if (text.empty()) return false;
  bool all = true;
  for_each_character(text, [&](UChar32 c, std::size_t, std::size_t) {
    // The walk stops at the first character that is not a digit, which leaves all false.
    all = is_digit_character(c);
    return all;
  });
  return all;
}

// Example for "60144": code_slice(code, 4, 5) sets begin to 4 at index 4, and end stays 5, giving
// "4". code_slice(code, 1, 3) gives "01". For "601", index 4 is never reached, begin equals end,
// and the result is empty.
std::string code_slice(std::string_view code, std::size_t from, std::size_t to) {
  std::size_t index = 0;
  std::size_t begin = code.size();
  std::size_t end = code.size();
  for_each_character(code, [&](UChar32, std::size_t start, std::size_t) {
    if (index == from) begin = start;
    if (index == to) {
      end = start;
      return false;
    }
    ++index;
    return true;
  });
  if (begin >= end) return {};
  return std::string(code.substr(begin, end - begin));
}

bool code_starts_with(std::string_view code, std::string_view prefix) {
  // This is a byte prefix, which is exact for the ASCII prefixes used below.
  return code.substr(0, prefix.size()) == prefix;
}

bool is_prep_code(std::string_view code) { return code_starts_with(code, "5"); }

std::optional<int> prep_period(std::string_view code) {
  if (!is_prep_code(code)) return std::nullopt;
  const std::string digit = code_slice(code, 4, 5);
  // A size other than 1 also rejects a multi-byte fifth character. Example: "50013" gives '3',
  // which gives period 2.
  if (digit.size() != 1 || digit[0] < '1' || digit[0] > '5') return std::nullopt;
  return digit[0] - '1';
}

bool is_free_period_prep(std::string_view code) {
  return is_prep_code(code) && code_slice(code, 4, 5) == "6";
}

bool is_course_code(std::string_view code) { return code_starts_with(code, "6"); }
// Characters [1, 3) of "60910" are "09", so that code is off-roll.
bool is_off_roll_code(std::string_view code) { return code_slice(code, 1, 3) == offRollPALsNum; }

bool earns_teacher_credit_unscheduled(std::string_view code) {
  return code_slice(code, 2, 5) == "007" && code != kUncreditedCode;
}

bool is_never_small(std::string_view code) {
  for (std::string_view prefix : {"6091", "6092", "6094", "6102"}) {
    if (code_starts_with(code, prefix)) return true;
  }
  return false;
}

bool needs_no_head_room(std::string_view code) { return code_starts_with(code, "6094"); }

bool is_tutor_code(std::string_view code) {
  // Built once, at the first call.
  static const std::string tutor_code = std::to_string(kAcademicTutorCode);
  return code == tutor_code;
}

bool needs_no_teacher(std::string_view code) {
  return is_off_roll_code(code) || is_tutor_code(code);
}

bool period_fixed_by_code(std::string_view code) {
  // A prep is fixed unless it is a free-period one. Any other code is fixed only when it needs no
  // teacher.
  if (is_prep_code(code)) return !is_free_period_prep(code);
  return needs_no_teacher(code);
}

}  // namespace tessivane
