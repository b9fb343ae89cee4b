#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <iomanip>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/Errors.h"
#include "output/FieldFormat.h"

namespace tavro {
namespace {

struct FCase {
  double value;
  int width;
  int decimals;
  const char* expected;
};

TEST(FieldFormat, FixedPointAtAndAroundEveryBoundary) {
  const FCase cases[] = {
      {0.0, 5, 2, " 0.00"},
      {1.0, 4, 2, "1.00"},
      {1.0, 3, 2, "***"},            // 1.00 needs four columns
      {0.5, 3, 2, ".50"},            // leading zero dropped when there is no room
      {0.5, 4, 2, "0.50"},
      {-0.5, 5, 2, "-0.50"},
      {-0.5, 4, 2, "-.50"},
      {-0.5, 3, 2, "***"},
      {0.125, 5, 2, " 0.13"},        // exact tie: away from zero
      {-0.125, 6, 2, " -0.13"},
      {0.3125, 5, 3, "0.313"},
      {0.15, 4, 1, " 0.1"},          // 0.15 is stored just below the tie
      {1.005, 4, 2, "1.00"},
      {2.675, 5, 2, " 2.67"},
      {2.5, 3, 0, " 3."},
      {-2.5, 4, 0, " -3."},
      {0.5, 2, 0, "1."},
      {-0.004, 5, 2, " 0.00"},       // a negative value that rounds to zero is a zero
      {-0.0, 5, 2, " 0.00"},
      {-0.005, 5, 2, "-0.01"},       // -0.005 is stored just beyond the tie
      {99.96, 5, 1, "100.0"},
      {99.96, 4, 1, "****"},
      {123.45, 6, 2, "123.45"},
      {123.45, 7, 2, " 123.45"},
      {-123.45, 6, 2, "******"},
      {1000000.0, 9, 1, "1000000.0"},  // fits nine columns
      {999999.95, 9, 1, " 999999.9"},  // stored below the tie
      {999999.96, 9, 1, "1000000.0"},
      {10000000.0, 9, 1, "*********"},
      {9999999.0, 10, 2, "9999999.00"},
      {1e300, 10, 2, "**********"},
      {1e-300, 6, 2, "  0.00"},
  };
  for (const FCase& c : cases) {
    EXPECT_EQ(FormatF(c.value, c.width, c.decimals), c.expected)
        << "F" << c.width << "." << c.decimals << " of " << c.value;
  }
}

TEST(FieldFormat, ExponentFormAtAndAroundEveryBoundary) {
  const FCase cases[] = {
      {9999999.0, 9, 2, " 0.10E+08"},  // the report's defaulted limit
      {0.0, 10, 3, " 0.000E+00"},
      {-0.0, 10, 3, " 0.000E+00"},
      {150.0, 17, 4, "       0.1500E+03"},
      {-1.5, 10, 3, "-0.150E+01"},
      {-1.5, 9, 3, "-.150E+01"},     // leading zero dropped
      {-1.5, 8, 3, "********"},
      {1.5, 8, 3, ".150E+01"},
      {0.125, 9, 2, " 0.13E+00"},    // exact tie: away from zero
      {12345.0, 16, 4, "      0.1235E+05"},
      {12345.0, 10, 4, "0.1235E+05"},
      {12345.0, 9, 4, ".1235E+05"},
      {0.0001, 10, 3, " 0.100E-03"},
      {0.99999, 10, 3, " 0.100E+01"},  // rounding carries into the exponent
      {1e-100, 10, 3, " 0.100E-99"},
      {1e100, 10, 3, " 0.100+101"},   // three-digit exponent drops the E
      {1e-101, 10, 3, " 0.100-100"},
      {1e308, 10, 3, " 0.100+309"},
      {5e-324, 10, 3, " 0.494-323"},
  };
  for (const FCase& c : cases) {
    EXPECT_EQ(FormatE(c.value, c.width, c.decimals), c.expected)
        << "E" << c.width << "." << c.decimals << " of " << c.value;
  }
}

TEST(FieldFormat, ValuesThatAreNotFiniteNumbersAreRefused) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (double value : {nan, inf, -inf}) {
    EXPECT_THROW(FormatF(value, 7, 2), InternalError);
    EXPECT_THROW(FormatE(value, 10, 3), InternalError);
  }
}

TEST(FieldFormat, IntegersAndText) {
  EXPECT_EQ(FormatI(5, 2, 2), "05");
  EXPECT_EQ(FormatI(7, 4, 2), "  07");
  EXPECT_EQ(FormatI(5, 3), "  5");
  EXPECT_EQ(FormatI(0, 3), "  0");
  EXPECT_EQ(FormatI(-5, 2), "-5");
  EXPECT_EQ(FormatI(-15, 2), "**");
  EXPECT_EQ(FormatI(123, 2), "**");
  EXPECT_EQ(FormatI(2026, 4), "2026");
  EXPECT_EQ(FormatI(501, 4), " 501");
  EXPECT_EQ(FormatI(-2147483648LL, 11), "-2147483648");

  EXPECT_EQ(FormatA("FT.", 3), "FT.");
  EXPECT_EQ(FormatA("ABCDEF", 3), "ABC");
  EXPECT_EQ(FormatA("AB", 4), "  AB");
  EXPECT_EQ(FormatA("AB", 0), "");
}

TEST(FieldFormat, LineBuildsFieldsInOrder) {
  const Line line = Line().X(11).F(2.0, 7, 2).X(6).F(12.34, 8, 1).A("*").A("KSF", 3).I(3, 2);
  EXPECT_EQ(line.str(), "           " "   2.00" "      " "    12.3" "*KSF" " 3");
  EXPECT_EQ(FreeFormIntegers({2, 6, 1, 4}).str(),
            "           2           6           1           4");
}

// The fields by their definition: the value's exact decimal expansion (a
// double has at most 1074 fraction digits), rounded on its digits, ties away
// from zero. The formatter computes them another way; the two must agree on
// every character.
std::string Expansion(double magnitude) {
  std::string text(1500, '\0');
  const auto end = std::to_chars(text.data(), text.data() + text.size(), magnitude, std::chars_format::fixed, 1100);
  text.resize(static_cast<size_t>(end.ptr - text.data()));
  return text;
}

// Adds one in the last place; true when the digits grew by one.
bool Increment(std::string& digits) {
  for (size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return false;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
  return true;
}

std::string Fit(const std::string& text, const std::string& shorter, int width) {
  const std::string& chosen = static_cast<int>(text.size()) > width ? shorter : text;
  if (static_cast<int>(chosen.size()) > width) return std::string(static_cast<size_t>(width), '*');
  return std::string(static_cast<size_t>(width) - chosen.size(), ' ') + chosen;
}

std::string DefinedF(double value, int width, int decimals) {
  const std::string all = Expansion(std::fabs(value));
  const size_t point = all.find('.');
  std::string digits = all.substr(0, point) + all.substr(point + 1, static_cast<size_t>(decimals));
  size_t whole = point;
  if (all[point + 1 + static_cast<size_t>(decimals)] >= '5' && Increment(digits)) ++whole;
  const bool zero = digits.find_first_not_of('0') == std::string::npos;
  std::string integer = digits.substr(0, whole);
  integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size() - 1));
  const std::string sign = std::signbit(value) && !zero ? "-" : "";
  const std::string tail = "." + digits.substr(whole);
  return Fit(sign + integer + tail, integer == "0" ? sign + tail : sign + integer + tail, width);
}

std::string DefinedE(double value, int width, int digits) {
  std::string mantissa(static_cast<size_t>(digits), '0');
  int exponent = 0;
  if (value != 0) {
    const std::string all = Expansion(std::fabs(value));
    const size_t point = all.find('.');
    const std::string run = all.substr(0, point) + all.substr(point + 1);
    const size_t first = run.find_first_not_of('0');
    exponent = static_cast<int>(point) - static_cast<int>(first);
    mantissa = run.substr(first, static_cast<size_t>(digits));
    if (run[first + static_cast<size_t>(digits)] >= '5' && Increment(mantissa)) {
      mantissa.pop_back();
      ++exponent;
    }
  }
  char suffix[8];
  std::snprintf(suffix, sizeof suffix, std::abs(exponent) <= 99 ? "E%c%02d" : "%c%03d", exponent < 0 ? '-' : '+',
                std::abs(exponent));
  const std::string sign = std::signbit(value) && value != 0 ? "-" : "";
  return Fit(sign + "0." + mantissa + suffix, sign + "." + mantissa + suffix, width);
}

// Values of every kind the tables hold and of kinds they should not: random
// bit patterns over twenty decades, exact ties at every decimal place, and
// values one unit in the last place beside them.
TEST(FieldFormat, AgreesWithTheExactExpansionOnEveryKindOfValue) {
  std::mt19937_64 random(20261214);
  std::uniform_real_distribution<double> decade(-12.0, 12.0);
  std::uniform_int_distribution<int> widthOf(1, 20);
  std::uniform_int_distribution<int> decimalsOf(0, 9);
  std::uniform_int_distribution<int> digitsOf(1, 9);
  std::vector<double> values;
  for (int i = 0; i < 40000; ++i) {
    const double v = std::pow(10.0, decade(random)) * (random() % 2 == 0 ? 1 : -1);
    values.push_back(v);
    values.push_back(std::nextafter(v, 0.0));
  }
  for (int places = 0; places <= 6; ++places) {
    for (int k = 0; k < 2000; ++k) {
      // (2k + 1) / 2^j: exact binary values, some of them decimal ties.
      const double tie = (2.0 * k + 1) / std::ldexp(1.0, places + 1);
      for (double v : {tie, -tie, std::nextafter(tie, 0.0), std::nextafter(tie, 1e9), tie * 1000, tie / 1000}) {
        values.push_back(v);
      }
    }
  }
  for (double v : {0.0, -0.0, 9999999.0, 1e15, 9.5e15, 1.8e19, 1e19, 1e-9, 5e-324, 1e-300, 1e300}) values.push_back(v);
  for (const double v : values) {
    const int width = widthOf(random);
    const int decimals = decimalsOf(random);
    const int digits = digitsOf(random);
    ASSERT_EQ(FormatF(v, width, decimals), DefinedF(v, width, decimals))
        << std::setprecision(17) << "F" << width << "." << decimals << " of " << v;
    ASSERT_EQ(FormatE(v, width + 5, digits), DefinedE(v, width + 5, digits))
        << std::setprecision(17) << "E" << width + 5 << "." << digits << " of " << v;
  }
}

// The report's writers build their fields with constant widths and places,
// which the compiler folds into each field's code: those fields must be the
// definition's too, for values of every size and sign.
TEST(FieldFormat, FieldsOfTheWritersWidthsAreTheDefinitionsToo) {
  std::mt19937_64 random(20261215);
  std::uniform_real_distribution<double> decade(-9.0, 9.0);
  for (int i = 0; i < 20000; ++i) {
    double v = std::pow(10.0, decade(random)) * (random() % 2 == 0 ? 1 : -1);
    if (i % 7 == 0) v = std::round(v * 1000) / 1000 + 0.0005;  // near a tie of the third place
    if (i % 11 == 0) v = 0.0;
    const std::string line =
        Line().F(v, 8, 1).F(v, 7, 2).F(v, 9, 3).F(v, 10, 2).F(v, 6, 2).E(v, 10, 3).E(v, 16, 4).E(v, 9, 2).str();
    const std::string defined = DefinedF(v, 8, 1) + DefinedF(v, 7, 2) + DefinedF(v, 9, 3) + DefinedF(v, 10, 2) +
                                DefinedF(v, 6, 2) + DefinedE(v, 10, 3) + DefinedE(v, 16, 4) + DefinedE(v, 9, 2);
    ASSERT_EQ(line, defined) << std::setprecision(17) << v;
  }
}

TEST(FieldFormat, LongLinesKeepEveryField) {
  Line line;
  std::string expected;
  for (int i = 0; i < 60; ++i) {
    line.X(1).F(i + 0.25, 8, 2);
    expected += " " + FormatF(i + 0.25, 8, 2);
  }
  EXPECT_EQ(line.str(), expected);  // 540 columns: past the room kept inside the line
  Line copy;
  copy = line;
  EXPECT_EQ(Line(copy).str(), expected);
}

}  // namespace
}  // namespace tavro
