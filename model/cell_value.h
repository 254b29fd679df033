// A CellValue is one cell of an imported table: an integer, a real, a boolean
// or a text. A missing cell is held as the real NaN, so it behaves as NaN
// does: it equals nothing, itself included, and every order comparison with
// it is false.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tessivane {

class CellValue {
 public:
  // A missing cell.
  CellValue();
  // A text cell; the characters are kept exactly (UTF-8).
  CellValue(std::string text);
  CellValue(std::string_view text);
  CellValue(const char* text);

  static CellValue missing();
  static CellValue integer(std::int64_t value);
  static CellValue real(double value);
  static CellValue boolean(bool value);

  bool is_missing() const;
  bool is_integer() const;
  bool is_real() const;  // true for a missing cell too, which is a NaN real
  bool is_boolean() const;
  bool is_text() const;
  // An integer or a real, missing included; booleans are not numbers here.
  bool is_number() const;

  std::int64_t as_integer() const;
  double as_real() const;
  bool as_boolean() const;
  const std::string& as_text() const;
  // The value of an integer or real as a double; nothing for other kinds.
  std::optional<double> number() const;

  // Value equality as a spreadsheet user expects it: numbers compare by value
  // (the integer 3 equals the real 3.0), texts by their characters, NaN equals
  // nothing, and a text never equals a number.
  friend bool operator==(const CellValue& a, const CellValue& b);

 private:
  using Storage = std::variant<std::int64_t, double, bool, std::string>;
  explicit CellValue(Storage storage);
  Storage storage_;
};

}  // namespace tessivane
