/*
 * Tests how values become text: render_real for reals, plain_form and nested_form for cells,
 * texts, lists and tuples, round_two_places, basic_plural_grammar, console_line and word_list.
 * Fixed cases pin exact strings. Two randomized tests check properties instead: every finite real
 * must read back bit for bit from its text, with exponent notation used exactly outside [1e-4,
 * 1e16), and two-place rounding must match a reference that rounds the exact decimal expansion
 * half to even. same_real compares bit patterns, so these checks separate 0.0 from -0.0.
 */
#include "model/render.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace tessivane {
namespace {

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(RenderReal, KnownReals) {
  struct Case {
    double value;
    const char* text;
  };
  // Magnitudes from 1e-4 up to below 1e16 print in fixed notation with at least one decimal place,
  // and the rest use an exponent of at least two digits. The shortest digits that read back are
  // chosen, so 1e15 gives "1000000000000000.0" while 1e16 gives "1e+16". NaN loses its sign.
  const std::vector<Case> cases = {
      {100.0, "100.0"},
      {0.5, "0.5"},
      // Percentages are a fraction times 100, which lands on these reals.
      {1.0 / 3 * 100, "33.33333333333333"},
      {2.0 / 3 * 100, "66.66666666666666"},
      {0.1 + 0.2, "0.30000000000000004"},
      {0.00025, "0.00025"},
      {0.0001, "0.0001"},
      {0.00001, "1e-05"},
      {0.000015, "1.5e-05"},
      {1e-10, "1e-10"},
      {1e15, "1000000000000000.0"},
      {1e16, "1e+16"},
      {123456789012345678.0, "1.2345678901234568e+17"},
      {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
      {std::numeric_limits<double>::denorm_min(), "5e-324"},
      // Both 9e-324 and 1e-323 read back as twice the smallest real; the one
      // nearer its exact value wins.
      {2 * std::numeric_limits<double>::denorm_min(), "1e-323"},
      {0.0, "0.0"},
      {-0.0, "-0.0"},
      {-1.5, "-1.5"},
      {-0.00001, "-1e-05"},
      {123.456, "123.456"},
      {0.001, "0.001"},
      {1e100, "1e+100"},
      {1e-100, "1e-100"},
      {9223372036854775808.0, "9.223372036854776e+18"},
      // The edges of fixed notation.
      {9999999999999998.0, "9999999999999998.0"},
      {std::nextafter(0.0001, 0.0), "9.999999999999999e-05"},
      {kNan, "nan"},
      {-kNan, "nan"},
      {kInf, "inf"},
      {-kInf, "-inf"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(render_real(c.value), c.text) << "for the real " << c.text;
  }
}

// Comparing bits rather than values makes -0.0 differ from 0.0 and demands an exact match.
bool same_real(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Checks one real: its text reads back as the very same real, and the
// notation follows the magnitude.
void expect_round_trip(double value) {
  const std::string text = plain_form(CellValue::real(value));
  // NaN fails same_real against any finite value, so a parse that leaves back untouched cannot
  // pass.
  double back = kNan;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), back);
  // from_chars must consume the whole text; trailing characters or a parse error stop the check.
  ASSERT_TRUE(error == std::errc() && end == text.data() + text.size()) << text;
  ASSERT_TRUE(same_real(back, value)) << text << " reads back as " << back;

  const double magnitude = std::fabs(value);
  // Zero prints in fixed notation even though its magnitude is below 1e-4.
  const bool exponent_expected = magnitude != 0.0 && (magnitude < 1e-4 || magnitude >= 1e16);
  const std::size_t e_at = text.find('e');
  ASSERT_EQ(e_at != std::string::npos, exponent_expected) << text;
  if (e_at == std::string::npos) {
    // Fixed notation always carries a point, as in "100.0".
    ASSERT_NE(text.find('.'), std::string::npos) << text;
  } else {
    ASSERT_TRUE(text[e_at + 1] == '+' || text[e_at + 1] == '-') << text;
    // At least two exponent digits after the sign, as in "1e-05".
    ASSERT_GE(text.size() - e_at - 2, 2u) << text;
  }
}

TEST(RenderReal, EveryRealReadsBackExactly) {
  // A fixed seed makes every run test the same values.
  std::mt19937_64 random(20240917);
  for (int i = 0; i < 1'000'000; ++i) {
    // Random bit patterns cover every exponent, subnormals included. Infinities and NaNs are
    // skipped because this checks finite values only.
    const double value = std::bit_cast<double>(random());
    if (!std::isfinite(value)) continue;
    expect_round_trip(value);
    // Stops at the first fatal failure instead of running the remaining draws.
    if (testing::Test::HasFatalFailure()) return;
  }
  // Random bit patterns rarely land near 1; these spread over every decimal
  // magnitude, with the powers of ten and their neighbours at each one.
  std::uniform_int_distribution<std::uint64_t> mantissa(1, 99'999'999'999'999'999);
  // The range reaches below the smallest subnormal and above the largest real. At the ends strtod
  // gives zero or infinity; infinities are skipped and zero still round-trips.
  for (int exponent = -340; exponent <= 320; ++exponent) {
    const double power = std::strtod(("1e" + std::to_string(exponent)).c_str(), nullptr);
    std::vector<double> values = {power, std::nextafter(power, 0.0), std::nextafter(power, kInf)};
    for (int j = 0; j < 20; ++j) {
      // A mantissa of up to 17 digits times 10^(exponent-16) lands within about one decade of
      // 10^exponent; at exponent 0 it gives roughly 1.2 to 10.
      const std::string text =
          std::to_string(mantissa(random)) + "e" + std::to_string(exponent - 16);
      values.push_back(std::strtod(text.c_str(), nullptr));
    }
    for (const double value : values) {
      if (!std::isfinite(value)) continue;
      expect_round_trip(value);
      expect_round_trip(-value);
      if (testing::Test::HasFatalFailure()) return;
    }
  }
}

TEST(RenderForms, PlainAndNestedFormOfEachKindOfCell) {
  struct Case {
    CellValue value;
    const char* plain;
    const char* nested;
  };
  const std::vector<Case> cases = {
      {CellValue::integer(0), "0", "0"},
      {CellValue::integer(-42), "-42", "-42"},
      {CellValue::integer(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808",
       "-9223372036854775808"},
      {CellValue::integer(std::numeric_limits<std::int64_t>::max()), "9223372036854775807",
       "9223372036854775807"},
      // A code held as an integer and as a text agree in plain form only.
      {CellValue::integer(60144), "60144", "60144"},
      {CellValue("60144"), "60144", "'60144'"},
      {CellValue::boolean(true), "True", "True"},
      {CellValue::boolean(false), "False", "False"},
      {CellValue::missing(), "nan", "nan"},
      {CellValue::real(2.5), "2.5", "2.5"},
      {CellValue("English 9"), "English 9", "'English 9'"},
      {CellValue(""), "", "''"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(plain_form(c.value), c.plain) << "nested: " << c.nested;
    EXPECT_EQ(nested_form(c.value), c.nested) << "plain: " << c.plain;
    // Wrapping a cell in Value must not change either form.
    EXPECT_EQ(plain_form(Value(c.value)), c.plain);
    EXPECT_EQ(nested_form(Value(c.value)), c.nested);
  }
}

TEST(RenderText, NestedFormQuotesAndEscapes) {
  struct Case {
    std::string text;
    std::string nested;
  };
  const std::vector<Case> cases = {
      // The quote choice.
      {"it's", "\"it's\""},
      {"say \"hi\"", "'say \"hi\"'"},
      {"it's \"x\"", "'it\\'s \"x\"'"},
      {"Zo\xc3\xab's", "\"Zo\xc3\xab's\""},
      // Escapes of their own.
      {"a\tb", "'a\\tb'"},
      {"cr\n", "'cr\\n'"},
      {"a\rb", "'a\\rb'"},
      {"C:\\x", "'C:\\\\x'"},
      {"\\'\"", "'\\\\\\'\"'"},
      // Characters that are not printable, each size of escape.
      {std::string("a\0b", 3), "'a\\x00b'"},
      {"\x1b[0m", "'\\x1b[0m'"},
      {"\x7f", "'\\x7f'"},
      {"\xc2\x85", "'\\x85'"},                      // next line, a control
      {"Ana\xc2\xa0Lopez", "'Ana\\xa0Lopez'"},      // no-break space
      {"soft\xc2\xadhyphen", "'soft\\xadhyphen'"},  // a format character
      {"\xcd\xb8", "'\\u0378'"},                    // unassigned
      {"zero\xe2\x80\x8bwidth", "'zero\\u200bwidth'"},
      {"\xe2\x80\xa8", "'\\u2028'"},  // line separator
      {"\xe2\x80\xa9", "'\\u2029'"},  // paragraph separator
      {"\xe3\x80\x80", "'\\u3000'"},  // ideographic space
      {"\xef\xbb\xbf"
       "BOM",
       "'\\ufeffBOM'"},
      {"\xee\x80\x80", "'\\ue000'"},          // private use
      {"\xf3\xb0\x80\x80", "'\\U000f0000'"},  // private use, plane 15
      {"\xf3\xa0\x80\x81", "'\\U000e0001'"},  // a tag, format
      // Printable characters outside ASCII stand as they are.
      {"Jos\xc3\xa9 N\xc3\xba\xc3\xb1\x65z", "'Jos\xc3\xa9 N\xc3\xba\xc3\xb1\x65z'"},
      {"\xe6\x97\xa5\xe6\x9c\xac", "'\xe6\x97\xa5\xe6\x9c\xac'"},
      {"\xe2\x82\xac 5 \xf0\x9f\x98\x80", "'\xe2\x82\xac 5 \xf0\x9f\x98\x80'"},
      // Bytes that are not UTF-8 are shown one by one.
      {"Jos\xe9", "'Jos\\xe9'"},
      {"\xff", "'\\xff'"},
      {"\x80x", "'\\x80x'"},
      {"\xc0\xaf", "'\\xc0\\xaf'"},           // overlong
      {"\xed\xa0\x80", "'\\xed\\xa0\\x80'"},  // an encoded surrogate
      {"\xe2\x82"
       "a",
       "'\\xe2\\x82a'"},                 // cut short, then more
      {"ab\xe2\x82", "'ab\\xe2\\x82'"},  // cut short at the end
      {"\xf0\x9f\x98", "'\\xf0\\x9f\\x98'"},
      {"\xff'", "\"\\xff'\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(nested_form(CellValue(c.text)), c.nested);
  }
}

TEST(RenderText, PlainFormKeepsTheCharacters) {
  const std::vector<std::string> texts = {
      "it's \"x\"", "line\nbreak\ttab", "Ana\xc2\xa0Lopez", "C:\\x", "Jos\xe9", "'60144'",
  };
  // The plain form returns the text's bytes unchanged, even invalid UTF-8, quotes and control
  // characters.
  for (const std::string& text : texts) {
    EXPECT_EQ(plain_form(CellValue(text)), text);
  }
}

TEST(RenderSequence, ListsAndTuples) {
  struct Case {
    Value value;
    const char* text;
  };
  // Elements always render in nested form, so plain and nested agree. A one-element tuple keeps
  // its trailing comma, and a missing cell shows as nan while the text "nan" is quoted.
  const std::vector<Case> cases = {
      {Value::list({1, 2.5, "a", Value::boolean(true)}), "[1, 2.5, 'a', True]"},
      {Value::list({Value::list({1, "x"}), Value::tuple({2})}), "[[1, 'x'], (2,)]"},
      {Value::list({}), "[]"},
      {Value::tuple({"a", "b"}), "('a', 'b')"},
      {Value::tuple({}), "()"},
      {Value::tuple({Value::tuple({1})}), "((1,),)"},
      {Value::list({Value::tuple({})}), "[()]"},
      {Value::list({CellValue::missing(), CellValue("nan")}), "[nan, 'nan']"},
      {Value::list({"it's", "60144", 60144}), "[\"it's\", '60144', 60144]"},
      {Value::tuple({Value::list({Value::list({"a\nb"})}), -0.0}), "([['a\\nb']], -0.0)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(plain_form(c.value), c.text);
    EXPECT_EQ(nested_form(c.value), c.text);
  }
}

TEST(RenderSequence, ARealListReadsAsTheListValue) {
  const std::vector<std::vector<double>> lists = {
      {}, {100.0}, {93.33333333333333, -0.0, 1e16, 0.0001, 1e-5, std::nan(""), -INFINITY}};
  for (const auto& reals : lists) {
    // The list-of-reals shortcut must match building a Value list, including empty, NaN and -inf.
    EXPECT_EQ(plain_form_of_reals(reals),
              plain_form(Value::list(std::vector<Value>(reals.begin(), reals.end()))));
  }
}

TEST(RenderRounding, TwoPlaces) {
  struct Case {
    double value;
    const char* text;
  };
  // The result is the nearest hundredth to the real's exact stored value, with exact ties going to
  // the even hundredth: 0.125 gives 0.12 and 0.375 gives 0.38. 2.675 is stored just below halfway,
  // so it gives 2.67. The smallest subnormal gives 0.0, and huge or non-finite values come back as
  // they were.
  const std::vector<Case> cases = {
      {87.53333333333333, "87.53"},
      {90.0, "90.0"},
      {66.66666666666667, "66.67"},
      {0.125, "0.12"},  // exactly halfway
      {0.375, "0.38"},  // exactly halfway
      {2.675, "2.67"},  // just below halfway
      {1.005, "1.0"},
      {99.995, "100.0"},  // just above halfway
      {-0.125, "-0.12"},
      {-2.675, "-2.67"},
      {1234567.891, "1234567.89"},
      {1e300, "1e+300"},
      {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
      {std::numeric_limits<double>::denorm_min(), "0.0"},
      {kNan, "nan"},
      {kInf, "inf"},
      {-kInf, "-inf"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(render_real(round_two_places(c.value)), c.text);
  }
}

TEST(RenderRounding, CellKeepsItsKind) {
  // An integer comes back as an integer, a real as the rounded real, and a missing cell stays
  // missing.
  const CellValue integer = round_two_places(CellValue::integer(7));
  ASSERT_TRUE(integer.is_integer());
  EXPECT_EQ(integer.as_integer(), 7);

  const CellValue real = round_two_places(CellValue::real(2.675));
  ASSERT_TRUE(real.is_real());
  EXPECT_EQ(plain_form(real), "2.67");

  EXPECT_TRUE(round_two_places(CellValue::missing()).is_missing());
}

// Rounds the exact decimal expansion that printf gives, digit by digit. A real
// of at least 2^-10 has at most 62 binary places, so 70 decimal places hold
// it exactly.
double reference_two_places(double value) {
  // The precondition is only reported, not enforced; the caller's values all meet it.
  EXPECT_TRUE(value == 0.0 || std::fabs(value) >= 0x1p-10) << value;
  char buffer[128];
  // %.70f of the absolute value prints the exact binary value in decimal, and the sign is restored
  // at the end.
  std::snprintf(buffer, sizeof buffer, "%.70f", std::fabs(value));
  const std::string exact(buffer);
  const std::size_t point = exact.find('.');
  // Joins the whole part with the first two decimals: 2.67499... gives 267, and the next digit, 4,
  // leaves it unchanged.
  std::int64_t hundredths = std::stoll(exact.substr(0, point) + exact.substr(point + 1, 2));
  const char next = exact[point + 3];
  // Any non-zero digit after the third decimal place means the value lies past halfway.
  const bool beyond = exact.find_first_not_of('0', point + 4) != std::string::npos;
  // An exact tie, a 5 with nothing after it, rounds up only from an odd count: 0.125 keeps 12,
  // while 0.375 turns 37 into 38.
  if (next > '5' || (next == '5' && (beyond || hundredths % 2 == 1))) ++hundredths;
  char decimal[64];
  std::snprintf(decimal, sizeof decimal, "%lld.%02lld", static_cast<long long>(hundredths / 100),
                static_cast<long long>(hundredths % 100));
  const double rounded = std::strtod(decimal, nullptr);
  // signbit also catches -0.0, so a negative zero comes back negative.
  return std::signbit(value) ? -rounded : rounded;
}

TEST(RenderRounding, AgreesWithExactDecimalRounding) {
  std::vector<double> values;
  // Reals exactly halfway between two hundredths.
  for (int whole = 0; whole < 2000; ++whole) {
    // A whole number plus an eighth is stored exactly, so each of these is a true tie.
    for (const double eighth : {0.125, 0.375, 0.625, 0.875}) values.push_back(whole + eighth);
  }
  // The reals nearest to each halfway point, which fall just either side.
  std::mt19937_64 random(7);
  std::uniform_int_distribution<std::int64_t> thousandths(0, 999'999'999);
  for (int i = 0; i < 20'000; ++i) {
    // Forces the last thousandths digit to 5, making n / 1000 a halfway point such as 123.455 that
    // usually is not stored exactly, and its two neighbours fall on either side of it.
    const std::int64_t n = thousandths(random) / 10 * 10 + 5;
    const double near = static_cast<double>(n) / 1000;
    values.insert(values.end(), {near, std::nextafter(near, 0.0), std::nextafter(near, kInf)});
  }
  std::uniform_real_distribution<double> anywhere(0.0, 1e6);
  for (int i = 0; i < 20'000; ++i) values.push_back(anywhere(random));

  for (const double value : values) {
    for (const double signed_value : {value, -value}) {
      const double expected = reference_two_places(signed_value);
      ASSERT_TRUE(same_real(round_two_places(signed_value), expected))
          << render_real(signed_value) << " gives " << render_real(round_two_places(signed_value))
          << ", expected " << render_real(expected);
    }
  }
}

TEST(RenderPlural, AgreesWordWithCount) {
  struct Case {
    const char* word;
    std::int64_t quantity;
    const char* result;
  };
  // A count of exactly 1 keeps the word, and any other count, 0 and -1 included, makes it plural.
  // A final "y" becomes "ies", a final "s" adds "es", and anything else adds "s".
  const std::vector<Case> cases = {
      {"student", 1, "student"},
      {"student", 0, "students"},
      {"student", 2, "students"},
      {"student", -1, "students"},
      {"class", 1, "class"},
      {"class", 3, "classes"},
      {"study", 1, "study"},
      {"study", 5, "studies"},
      // The rule does not look at the letter before the "y".
      {"day", 2, "daies"},
      {"s", 2, "ses"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(basic_plural_grammar(c.word, c.quantity), c.result) << c.word << " x" << c.quantity;
  }
}

TEST(RenderConsole, LinesJoinPlainForms) {
  // Captures console_line output for the given items as a string.
  const auto line = [](const auto&... items) {
    std::ostringstream out;
    console_line(out, items...);
    return out.str();
  };
  // Items are joined by single spaces in their plain forms, and a newline ends the line.
  EXPECT_EQ(line("Period", 3, 0.5), "Period 3 0.5\n");
  EXPECT_EQ(line("Best:", Value::list({1, "a"}), CellValue::missing()), "Best: [1, 'a'] nan\n");
  EXPECT_EQ(line(std::string("\nDone"), 100.0), "\nDone 100.0\n");
  EXPECT_EQ(line(""), "\n");
  EXPECT_EQ(line("Ana\xc2\xa0Lopez", "it's"), "Ana\xc2\xa0Lopez it's\n");
}

TEST(WordListTest, JoinsItemsAsASentenceDoes) {
  // An empty list gives "". The last two items are joined by the given separator and any earlier
  // ones by ", ".
  EXPECT_EQ(word_list({}, " and "), "");
  EXPECT_EQ(word_list({"T1"}, " and "), "T1");
  EXPECT_EQ(word_list({"T1", "T3"}, " and "), "T1 and T3");
  EXPECT_EQ(word_list({"A", "B", "C"}, " or "), "A, B or C");
}

}  // namespace
}  // namespace tessivane
