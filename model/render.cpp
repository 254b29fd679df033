#include "model/render.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace tessivane {
namespace {

// The shortest round-trip digits of a finite non-zero magnitude, read as
// 0.d1d2...dk times ten to the power exponent.
struct ShortestDigits {
  std::string digits;
  int exponent = 0;
};

ShortestDigits shortest_digits(double magnitude) {
  // Room for "d.<16 digits>e-324" and then some.
  std::array<char, 32> buffer{};
  const char* end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                  std::chars_format::scientific)
                        .ptr;
  const std::string_view text(buffer.data(), static_cast<std::size_t>(end - buffer.data()));

  const std::size_t e_at = text.find('e');
  ShortestDigits result;
  for (const char c : text.substr(0, e_at)) {
    if (c != '.') result.digits += c;
  }
  int scientific_exponent = 0;
  const std::string_view exponent_text = text.substr(e_at + 1);
  const char* first = exponent_text.data() + (exponent_text.front() == '+' ? 1 : 0);
  std::from_chars(first, exponent_text.data() + exponent_text.size(), scientific_exponent);
  // to_chars writes d1.d2...dk e(x); as 0.d1d2...dk the exponent is one more.
  result.exponent = scientific_exponent + 1;
  return result;
}

std::string fixed_notation(const ShortestDigits& d) {
  const int k = static_cast<int>(d.digits.size());
  const int e = d.exponent;
  if (e <= 0) return "0." + std::string(static_cast<std::size_t>(-e), '0') + d.digits;
  if (e < k) {
    const auto point = static_cast<std::size_t>(e);
    return d.digits.substr(0, point) + "." + d.digits.substr(point);
  }
  return d.digits + std::string(static_cast<std::size_t>(e - k), '0') + ".0";
}

std::string exponent_notation(const ShortestDigits& d) {
  std::string text(1, d.digits.front());
  if (d.digits.size() > 1) text += "." + d.digits.substr(1);
  const int power = d.exponent - 1;
  text += power < 0 ? "e-" : "e+";
  const std::string power_digits = std::to_string(power < 0 ? -power : power);
  if (power_digits.size() < 2) text += '0';
  return text + power_digits;
}

std::string render_integer(std::int64_t value) { return std::to_string(value); }

std::string render_boolean(bool value) { return value ? "True" : "False"; }

// Control, format, surrogate, private use and unassigned characters, and
// every separator but the ordinary space, would be invisible or ambiguous in a
// listing, so they are shown as escapes.
bool is_printable(UChar32 c) {
  if (c == 0x20) return true;
  switch (u_charType(c)) {
    case U_CONTROL_CHAR:
    case U_FORMAT_CHAR:
    case U_SURROGATE:
    case U_PRIVATE_USE_CHAR:
    case U_UNASSIGNED:
    case U_SPACE_SEPARATOR:
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR:
      return false;
    default:
      return true;
  }
}

std::string hex_escape(std::uint32_t code, char letter, int width) {
  static constexpr char kHexDigits[] = "0123456789abcdef";
  std::string text = {'\\', letter};
  for (int shift = 4 * (width - 1); shift >= 0; shift -= 4) {
    text += kHexDigits[(code >> shift) & 0xfu];
  }
  return text;
}

std::string code_point_escape(UChar32 c) {
  const auto code = static_cast<std::uint32_t>(c);
  if (code < 0x100) return hex_escape(code, 'x', 2);
  if (code < 0x10000) return hex_escape(code, 'u', 4);
  return hex_escape(code, 'U', 8);
}

// The escape for a character that cannot stand as it is, or nothing when it
// can.
std::string character_escape(UChar32 c, char quote) {
  switch (c) {
    case '\\':
      return "\\\\";
    case '\t':
      return "\\t";
    case '\n':
      return "\\n";
    case '\r':
      return "\\r";
    case '\'':
      return quote == '\'' ? "\\'" : "";
    default:
      return is_printable(c) ? "" : code_point_escape(c);
  }
}

char quote_for(const std::string& text) {
  const bool has_single = text.find('\'') != std::string::npos;
  const bool has_double = text.find('"') != std::string::npos;
  return has_single && !has_double ? '"' : '\'';
}

// Texts are expected to be UTF-8, but a cell read from a file in another
// encoding may hold stray bytes. Each byte of an ill-formed sequence is shown
// as \xHH of the byte itself, so nothing is dropped or invented and reading
// never passes the end of the text. Such an escape looks like that of the
// character U+00HH; the listing is for people, who are told either way that
// something odd is there.
// Printable ASCII other than the backslash and the quote stands as it is,
// which is nearly every text a school file holds.
bool stands_as_is(const std::string& text, char quote) {
  for (const char c : text) {
    if (c < 0x20 || c > 0x7e || c == '\\' || c == quote) return false;
  }
  return true;
}

std::string quoted_text(const std::string& text) {
  const char quote = quote_for(text);
  std::string out(1, quote);
  if (stands_as_is(text, quote)) {
    out += text;
    out += quote;
    return out;
  }
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  const auto length = static_cast<std::int64_t>(text.size());
  std::int64_t i = 0;
  while (i < length) {
    const std::int64_t start = i;
    UChar32 c = 0;
    U8_NEXT(bytes, i, length, c);
    if (c < 0) {
      for (std::int64_t j = start; j < i; ++j) out += hex_escape(bytes[j], 'x', 2);
      continue;
    }
    const std::string escape = character_escape(c, quote);
    if (escape.empty()) {
      out.append(text, static_cast<std::size_t>(start), static_cast<std::size_t>(i - start));
    } else {
      out += escape;
    }
  }
  out += quote;
  return out;
}

std::string render_cell(const CellValue& value, bool nested) {
  if (value.is_integer()) return render_integer(value.as_integer());
  if (value.is_real()) return render_real(value.as_real());
  if (value.is_boolean()) return render_boolean(value.as_boolean());
  return nested ? quoted_text(value.as_text()) : value.as_text();
}

std::string render_sequence(const Value& value) {
  const bool tuple = value.shape() == Value::Shape::kTuple;
  std::string out(1, tuple ? '(' : '[');
  const auto& items = value.items();
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += ", ";
    out += nested_form(items[i]);
  }
  // Without its comma a one-element tuple would read as a parenthesised value.
  if (tuple && items.size() == 1) out += ',';
  out += tuple ? ')' : ']';
  return out;
}

}  // namespace

std::string render_one_place(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

std::string render_real(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  const std::string sign = std::signbit(value) ? "-" : "";
  if (value == 0.0) return sign + "0.0";
  const ShortestDigits d = shortest_digits(std::fabs(value));
  const bool fixed = d.exponent > -4 && d.exponent <= 16;
  return sign + (fixed ? fixed_notation(d) : exponent_notation(d));
}

std::string plain_form(const CellValue& value) { return render_cell(value, false); }

std::string nested_form(const CellValue& value) { return render_cell(value, true); }

std::string plain_form(const Value& value) {
  if (value.shape() == Value::Shape::kCell) return plain_form(value.cell());
  return render_sequence(value);
}

std::string nested_form(const Value& value) {
  if (value.shape() == Value::Shape::kCell) return nested_form(value.cell());
  return render_sequence(value);
}

std::string plain_form_of_reals(const std::vector<double>& values) {
  std::string out = "[";
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) out += ", ";
    out += render_real(values[i]);
  }
  out += ']';
  return out;
}

double round_two_places(double value) {
  if (!std::isfinite(value)) return value;
  // to_chars works from the exact binary value and settles an exact tie on
  // the even digit, which a scaled std::round(value * 100) cannot promise.
  // The largest double has 309 integer digits.
  std::array<char, 320> buffer{};
  const char* end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                  std::chars_format::fixed, 2)
                        .ptr;
  double rounded = value;
  std::from_chars(buffer.data(), end, rounded);
  return rounded;
}

CellValue round_two_places(const CellValue& value) {
  if (!value.is_real()) return value;
  return CellValue::real(round_two_places(value.as_real()));
}

std::string basic_plural_grammar(std::string_view word, std::int64_t quantity) {
  std::string result(word);
  if (quantity == 1) return result;
  if (word.ends_with('s')) return result + "es";
  if (word.ends_with('y')) {
    result.back() = 'i';
    return result + "es";
  }
  return result + "s";
}

std::string word_list(const std::vector<std::string>& items, std::string_view last_joiner) {
  std::string words;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) words += i + 1 == items.size() ? last_joiner : std::string_view(", ");
    words += items[i];
  }
  return words;
}

}  // namespace tessivane
