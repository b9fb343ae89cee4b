#include <gtest/gtest.h>

#include <cmath>
#include <limits>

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

}  // namespace
}  // namespace tavro
