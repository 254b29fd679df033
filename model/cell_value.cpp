/*
 * Implements CellValue as a variant of int64, double, bool and string. A missing cell is a NaN
 * double, so it is also a real. The kind tests read the variant directly. An as_* accessor called
 * on the wrong kind throws std::bad_variant_access.
 */
#include "model/cell_value.h"

#include <cmath>
#include <limits>

namespace tessivane {

CellValue::CellValue() : storage_(std::numeric_limits<double>::quiet_NaN()) {}
CellValue::CellValue(std::string text) : storage_(std::move(text)) {}
CellValue::CellValue(std::string_view text) : storage_(std::string(text)) {}
CellValue::CellValue(const char* text) : storage_(std::string(text)) {}
CellValue::CellValue(Storage storage) : storage_(std::move(storage)) {}

CellValue CellValue::missing() { return CellValue(); }
CellValue CellValue::integer(std::int64_t value) { return CellValue(Storage(value)); }
CellValue CellValue::real(double value) { return CellValue(Storage(value)); }
CellValue CellValue::boolean(bool value) { return CellValue(Storage(value)); }

// is_real is tested first, because std::get<double> on any other kind would throw.
bool CellValue::is_missing() const { return is_real() && std::isnan(std::get<double>(storage_)); }
bool CellValue::is_integer() const { return std::holds_alternative<std::int64_t>(storage_); }
bool CellValue::is_real() const { return std::holds_alternative<double>(storage_); }
bool CellValue::is_boolean() const { return std::holds_alternative<bool>(storage_); }
bool CellValue::is_text() const { return std::holds_alternative<std::string>(storage_); }
bool CellValue::is_number() const { return is_integer() || is_real(); }

std::int64_t CellValue::as_integer() const { return std::get<std::int64_t>(storage_); }
double CellValue::as_real() const { return std::get<double>(storage_); }
bool CellValue::as_boolean() const { return std::get<bool>(storage_); }
const std::string& CellValue::as_text() const { return std::get<std::string>(storage_); }

std::optional<double> CellValue::number() const {
  if (is_integer()) return static_cast<double>(as_integer());
  if (is_real()) return as_real();
  return std::nullopt;
}

bool operator==(const CellValue& a, const CellValue& b) {
  // A text equals only another text with the same bytes, so "3" never equals the integer 3.
  if (a.is_text() || b.is_text()) {
    return a.is_text() && b.is_text() && a.as_text() == b.as_text();
  }
  if (a.is_boolean() && b.is_boolean()) return a.as_boolean() == b.as_boolean();
  // Two integers are compared exactly as int64. As doubles, 9007199254740993 and 9007199254740992
  // would round to the same value and compare equal.
  if (a.is_integer() && b.is_integer()) return a.as_integer() == b.as_integer();
  // In mixed kinds a boolean counts as 1.0 or 0.0, so true equals the integer 1 and the real 1.0.
  // A NaN on either side makes the result false.
  const auto as_double = [](const CellValue& v) {
    // Neither side is text, and a non-boolean here is an integer or a real, so number() always
    // holds a value.
    return v.is_boolean() ? (v.as_boolean() ? 1.0 : 0.0) : *v.number();
  };
  return as_double(a) == as_double(b);
}

}  // namespace tessivane
