#include "platform/number_text.h"

#include <gtest/gtest.h>

#include "support/comma_locale.h"

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace qd {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

// The tables below are checked twice: under the "C" locale and under a
// comma-decimal locale, where the results must not change.

void CheckDefaultConversion() {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {0.0, "0"},
      {-0.0, "0"},
      {1.0, "1"},
      {-1.5, "-1.5"},
      {0.1, "0.1"},
      {100.0, "100"},
      {1.0 / 3.0, "0.3333333"},
      {-2.0 / 3.0, "-0.6666667"},
      {123.456789, "123.4568"},
      {1234567.0, "1234567"},
      {12345678.0, "1.234568e+7"},
      {1e7, "1e+7"},
      {9999999.5, "1e+7"},         // rounds up into the next decade
      {12345675.0, "1.234568e+7"},  // exact ties go to even, as %.7g does
      {12345665.0, "1.234566e+7"},
      {0.0001, "0.0001"},
      {0.00001, "1e-5"},
      {-0.000012345678, "-1.234568e-5"},
      {1e100, "1e+100"},
      {1e-300, "1e-300"},
      {std::numeric_limits<double>::max(), "1.797693e+308"},
      {std::numeric_limits<double>::denorm_min(), "4.940656e-324"},
      {kInf, "INF"},
      {-kInf, "-INF"},
      {kNan, "NAN"},
      {-kNan, "NAN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(NumberToText(c.value), c.text);
  }

  struct FloatCase {
    float value;
    const char* text;
  };
  const FloatCase floats[] = {
      {0.1f, "0.1"},
      {0.3f, "0.3"},
      {1.1f, "1.1"},
      {-0.0f, "0"},
      {2.5f, "2.5"},
      {16777216.0f, "1.677722e+7"},
      {std::numeric_limits<float>::max(), "3.402823e+38"},
      {std::numeric_limits<float>::denorm_min(), "1.401298e-45"},
      {std::numeric_limits<float>::infinity(), "INF"},
  };
  for (const FloatCase& c : floats) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(NumberToText(c.value), c.text);
  }

  EXPECT_EQ(IntToText(0), "0");
  EXPECT_EQ(IntToText(-1), "-1");
  EXPECT_EQ(IntToText(1234567890123), "1234567890123");
  EXPECT_EQ(IntToText(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
  EXPECT_EQ(IntToText(std::numeric_limits<std::int64_t>::max()), "9223372036854775807");
}

struct MaskCase {
  const char* mask;
  double value;
  const char* text;
};

// Every mask the program uses, plus the all-'0' integer masks that pad
// identifiers. Values given as decimals like 179.95 are not exact in binary;
// their comment shows the side of the tie they really fall on.
const MaskCase kMaskCases[] = {
    {"####.0", 12.34, "12.3"},
    {"####.0", 0.0, ".0"},
    {"####.0", 0.04, ".0"},
    {"####.0", -0.04, ".0"},       // rounds to zero: no sign
    {"####.0", 0.05, ".1"},        // 0.05000000000000000277
    {"####.0", 0.25, ".3"},        // exact tie, away from zero
    {"####.0", -2.25, "-2.3"},     // sign kept without '-' in the mask
    {"####.0", 99.96, "100.0"},    // carry into a new digit
    {"####.0", 123456.78, "123456.8"},
    {"####.0", kInf, "INF"},
    {"####.0", -kInf, "-INF"},
    {"####.0", kNan, "NAN"},

    {"-##.0", 45.0, "45.0"},
    {"-##.0", -45.04, "-45.0"},
    {"-##.0", -0.04, ".0"},
    {"-##.0", -0.05, "-.1"},
    {"-##.0", 0.25, ".3"},
    {"-##.0", -0.25, "-.3"},
    {"-##.0", 179.95, "179.9"},    // 179.94999999999998863
    {"-##.0", -1234.5, "-1234.5"},
    {"-##.0", 1180591620717411303424.0, "1180591620717411303424.0"},  // 2^70, every digit
    {"-##.0", -kInf, "-INF"},
    {"-##.0", kNan, "NAN"},

    {"-##.0#####", 0.25, ".25"},
    {"-##.0#####", -0.25, "-.25"},
    {"-##.0#####", 1.0 / 3.0, ".333333"},
    {"-##.0#####", -2.0 / 3.0, "-.666667"},
    {"-##.0#####", 1.0, "1.0"},
    {"-##.0#####", -1.5, "-1.5"},
    {"-##.0#####", 12.125, "12.125"},
    {"-##.0#####", 0.0, ".0"},
    {"-##.0#####", 5e-7, ".0"},      // 4.99999999999999977e-7
    {"-##.0#####", -4e-7, ".0"},
    {"-##.0#####", 0.0000005000001, ".000001"},
    {"-##.0#####", 0.0078125, ".007813"},  // 2^-7, exact tie
    {"-##.0#####", 1e10, "10000000000.0"},
    {"-##.0#####", kInf, "INF"},

    {"-#0.000", 0.0, "0.000"},
    {"-#0.000", -0.0004, "0.000"},
    {"-#0.000", 0.0005, "0.001"},   // 0.00050000000000000001
    {"-#0.000", -1.2345, "-1.234"}, // 1.23449999999999993
    {"-#0.000", 0.1, "0.100"},
    {"-#0.000", 123.4567, "123.457"},
    {"-#0.000", -0.125, "-0.125"},
    {"-#0.000", 0.0625, "0.063"},   // exact tie
    {"-#0.000", -0.0625, "-0.063"},
    {"-#0.000", 98765.4321, "98765.432"},
    {"-#0.000", -kInf, "-INF"},

    {"#####.0", 0.0, ".0"},
    {"#####.0", 150.0, "150.0"},
    {"#####.0", 283.45, "283.4"},   // 283.44999999999998863
    {"#####.0", 0.75, ".8"},
    {"#####.0", -3.25, "-3.3"},
    {"#####.0", 1234567.89, "1234567.9"},
    {"#####.0", 1e20, "100000000000000000000.0"},
    {"#####.0", kNan, "NAN"},

    {"-###.0", -45.0, "-45.0"},
    {"-###.0", 30.05, "30.1"},      // 30.050000000000000711
    {"-###.0", -0.049, ".0"},
    {"-###.0", 0.45, ".5"},         // 0.45000000000000001
    {"-###.0", 1000.25, "1000.3"},
    {"-###.0", -1000.25, "-1000.3"},
    {"-###.0", kInf, "INF"},

    {"#####.0#", 1.5, "1.5"},
    {"#####.0#", 1.005, "1.0"},     // 1.00499999999999989
    {"#####.0#", 1.125, "1.13"},
    {"#####.0#", -1.125, "-1.13"},
    {"#####.0#", 0.0, ".0"},
    {"#####.0#", 0.999, "1.0"},
    {"#####.0#", -0.004, ".0"},
    {"#####.0#", 123456.786, "123456.79"},
    {"#####.0#", -kInf, "-INF"},

    {"###.0##", 1.2345, "1.234"},
    {"###.0##", 0.0625, ".063"},
    {"###.0##", 2.0, "2.0"},
    {"###.0##", 2.1, "2.1"},
    {"###.0##", -0.0004, ".0"},
    {"###.0##", 0.0005, ".001"},
    {"###.0##", 9999.9999, "10000.0"},
    {"###.0##", kNan, "NAN"},

    {"-#0.0#", 0.0, "0.0"},
    {"-#0.0#", 0.005, "0.01"},      // 0.0050000000000000001
    {"-#0.0#", -0.004, "0.0"},
    {"-#0.0#", 0.375, "0.38"},
    {"-#0.0#", -0.375, "-0.38"},
    {"-#0.0#", 12.3, "12.3"},
    {"-#0.0#", 99.999, "100.0"},
    {"-#0.0#", 4321.5, "4321.5"},
    {"-#0.0#", kInf, "INF"},

    {"-####.0", -123.45, "-123.5"}, // 123.45000000000000284
    {"-####.0", 90.0, "90.0"},
    {"-####.0", -179.96, "-180.0"},
    {"-####.0", 12345678.9, "12345678.9"},
    {"-####.0", -0.05, "-.1"},
    {"-####.0", 0.0, ".0"},
    {"-####.0", -kInf, "-INF"},

    {"0.#####", 1.0, "1."},         // the point stays when no fraction digit does
    {"0.#####", 0.5, "0.5"},
    {"0.#####", 12.3456789, "12.34568"},
    {"0.#####", 0.000004, "0."},
    {"0.#####", -0.000004, "0."},
    {"0.#####", 0.000005, "0.00001"},  // 0.0000050000000000000004
    {"0.#####", 2.9999999, "3."},
    {"0.#####", 792.0, "792."},
    {"0.#####", -0.5, "-0.5"},
    {"0.#####", 0.015625, "0.01563"},  // 2^-6, exact tie
    {"0.#####", static_cast<double>(128.0f / 255.0f), "0.50196"},
    {"0.#####", kNan, "NAN"},

    {"#0", 2.5, "3"},
    {"#0", -2.5, "-3"},
    {"#0", 0.4, "0"},
    {"#0", -0.4, "0"},
    {"0000000000", 1234.0, "0000001234"},
    {"0000000000", 0.0, "0000000000"},
    {"0000000000", 12345678901.0, "12345678901"},
    {"0000000000000000", 3912345678.0, "0000003912345678"},
};

void CheckMasks() {
  for (const MaskCase& c : kMaskCases) {
    SCOPED_TRACE(std::string(c.mask) + " " + c.text);
    EXPECT_EQ(FormatMask(c.value, c.mask), c.text);
  }

  // A long fraction takes the exact binary digits, and the largest double
  // shows all 309 integer digits.
  const std::string mask100 = "0." + std::string(100, '0');
  const std::string tenth = "0.1000000000000000055511151231257827021181583404541015625";
  EXPECT_EQ(FormatMask(0.1, mask100), tenth + std::string(100 - (tenth.size() - 2), '0'));
  EXPECT_EQ(FormatMask(0.5, "0." + std::string(100, '#')), "0.5");
  const std::string big = FormatMask(-std::numeric_limits<double>::max(), "-##.0");
  EXPECT_EQ(big.size(), 1u + 309u + 2u);
  EXPECT_EQ(big.substr(0, 11), "-1797693134");
  EXPECT_EQ(big.substr(big.size() - 2), ".0");
}

void CheckParse() {
  struct Case {
    const char* text;
    double value;
  };
  const Case cases[] = {
      {"", 0.0},
      {"   ", 0.0},
      {"abc", 0.0},
      {"-", 0.0},
      {"+", 0.0},
      {".", 0.0},
      {"-.", 0.0},
      {"- 5", 0.0},
      {"+-5", 0.0},
      {"\n5", 0.0},  // only blanks and tabs are skipped
      {".5", 0.5},
      {"-.5", -0.5},
      {"5.", 5.0},
      {"12abc", 12.0},
      {"12 34", 12.0},
      {"1.2.3", 1.2},
      {"1e", 1.0},
      {"1e+", 1.0},
      {"1E-", 1.0},
      {"1ex", 1.0},
      {"1e5.5", 100000.0},
      {" +3.5e2x", 350.0},
      {"\t-2.5E-1", -0.25},
      {"000123.4500", 123.45},
      {"90", 90.0},
      {"1,5", 1.0},
      {"0x10", 0.0},
      {"inf", 0.0},
      {"-inf", 0.0},
      {"INFINITY", 0.0},
      {"nan", 0.0},
      {"1e999", kInf},
      {"-1e999", -kInf},
      {"1e99999999999999999999999", kInf},
      {"0.000000000000000000000000001e999", kInf},
      {"1e-400", 0.0},
      {"-1e-400", 0.0},
      {"0e99999", 0.0},
      {"4e-320", 4e-320},  // subnormal, not an underflow to zero
      {"9007199254740993", 9007199254740992.0},  // halfway: ties to even
      {"0.1000000000000000055511151231257827021181583404541015625", 0.1},
      {"2.2250738585072011e-308", 2.2250738585072011e-308},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseLenient(c.text), c.value);
  }
  EXPECT_TRUE(std::signbit(ParseLenient("-0")));

  // Text that is not NUL-terminated after the number must not be read past.
  const std::string buffer = "2.5e3";
  EXPECT_EQ(ParseLenient(std::string_view(buffer).substr(0, 4)), 2.5);

  // What the program writes it reads back.
  for (const double v : {0.1, -123.4568, 1.234568e7, 1e-5, 6.02214e23, -7.5e-300}) {
    EXPECT_EQ(ParseLenient(NumberToText(v)), v);
  }
  EXPECT_EQ(ParseLenient(NumberToText(kInf)), 0.0);  // "INF" is not a number
}

TEST(NumberText, DefaultConversion) { CheckDefaultConversion(); }

TEST(NumberText, EveryProgramMask) { CheckMasks(); }

TEST(NumberText, LenientParse) { CheckParse(); }

// Cross-check against the C library under the "C" locale: %.7g with the
// exponent's leading zeros removed.
TEST(NumberText, DefaultConversionMatchesPercentG) {
  ASSERT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
  std::mt19937_64 rng(20240611);
  std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
  std::uniform_int_distribution<int> exponent(-320, 308);
  for (int i = 0; i < 20000; ++i) {
    double v = 0;
    if (i % 2 == 0) {
      v = mantissa(rng) * std::pow(10.0, exponent(rng));
    } else {
      const std::uint64_t bits = rng();
      std::memcpy(&v, &bits, sizeof v);
    }
    if (!std::isfinite(v) || v == 0) continue;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.7g", v);
    std::string expected = buffer;
    const std::size_t e = expected.find('e');
    if (e != std::string::npos && expected[e + 2] == '0') expected.erase(e + 2, 1);
    ASSERT_EQ(NumberToText(v), expected) << "bits of " << buffer;
  }
}

// The plain form: the digits of the default conversion, never an exponent,
// never a word.
TEST(NumberText, PlainDecimal) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {0.0, "0"},
      {-0.0, "0"},
      {0.5, "0.5"},
      {-1.5, "-1.5"},
      {123.456789, "123.4568"},
      {1234567.0, "1234567"},
      {12345678.0, "12345680"},
      {1e7, "10000000"},
      {9999999.5, "10000000"},
      {0.0001, "0.0001"},
      {0.00001, "0.00001"},
      {-0.000012345678, "-0.00001234568"},
      {1.5e-10, "0.00000000015"},
      {1e21, "1000000000000000000000"},
      {kInf, "0"},
      {-kInf, "0"},
      {kNan, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(PlainNumberText(c.value), c.text);
  }
  std::string appended = "x=";
  AppendPlainNumberText(appended, 2.25);
  EXPECT_EQ(appended, "x=2.25");

  // Any finite value reads back as the value its default text reads back as.
  std::mt19937_64 rng(99);
  std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
  std::uniform_int_distribution<int> exponent(-40, 40);
  for (int i = 0; i < 5000; ++i) {
    const double v = mantissa(rng) * std::pow(10.0, exponent(rng));
    const std::string plain = PlainNumberText(v);
    ASSERT_EQ(plain.find_first_not_of("-0123456789."), std::string::npos) << plain;
    ASSERT_EQ(ParseLenient(plain), ParseLenient(NumberToText(v))) << plain;
  }
}

// Cross-check the masked rounding against the exact decimal expansion that
// glibc prints: half away from zero means "round up when the next digit is 5
// or more" on those exact digits. Values on eighths and sixteenths hit ties.
TEST(NumberText, MaskRoundingMatchesExactExpansion) {
  std::mt19937_64 rng(7);
  std::uniform_int_distribution<int> numerator(-400000, 400000);
  std::uniform_real_distribution<double> anyValue(-1000.0, 1000.0);
  for (int i = 0; i < 20000; ++i) {
    const int decimals = i % 7;
    const double v = i % 3 == 0 ? anyValue(rng) : numerator(rng) / static_cast<double>(1 << (i % 11));
    char exact[1200];
    std::snprintf(exact, sizeof exact, "%.1100f", std::fabs(v));
    std::string digits(exact);
    const std::size_t point = digits.find('.');
    const bool up = digits[point + 1 + static_cast<std::size_t>(decimals)] >= '5';
    digits.resize(point + 1 + static_cast<std::size_t>(decimals));
    if (decimals == 0) digits.pop_back();
    if (up) {
      std::size_t k = digits.size();
      while (k-- > 0) {
        if (digits[k] == '.') continue;
        if (digits[k] != '9') {
          ++digits[k];
          break;
        }
        digits[k] = '0';
      }
      if (k == static_cast<std::size_t>(-1)) digits.insert(digits.begin(), '1');
    }
    const bool zero = digits.find_first_not_of("0.") == std::string::npos;
    const std::string expected = (v < 0 && !zero ? "-" : "") + digits;
    const std::string mask = decimals == 0 ? "0" : "0." + std::string(static_cast<std::size_t>(decimals), '0');
    ASSERT_EQ(FormatMask(v, mask), expected) << "value " << exact << " mask " << mask;
  }
}

// A user with a comma-decimal locale must see the same texts.
using test::CommaLocale;

TEST_F(CommaLocale, SameTextsAndValues) {
  CheckDefaultConversion();
  CheckMasks();
  CheckParse();
  // The C library now reads "1,5" as 1.5; the program still reads 1.
  EXPECT_EQ(std::strtod("1,5", nullptr), 1.5);
  EXPECT_EQ(ParseLenient("1,5"), 1.0);
}

}  // namespace
}  // namespace qd
