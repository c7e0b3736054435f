#include "numbers/format_number.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "numbers/extended.hpp"

namespace tivora {
namespace {

// Exercise A's conversion as the program computes it: both operations in Extended, one rounding.
double celsius(double fahrenheit) {
  const Extended difference = subtract(Extended::from_double(fahrenheit), Extended::from_double(32.0));
  return to_double(divide(difference, Extended::from_double(1.8))).value;
}

struct Case {
  double value;
  const char* text;  // the blank of the sign position written as '_'
};

void expect_texts(std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    std::string expected = c.text;
    if (expected[0] == '_') expected[0] = ' ';
    EXPECT_EQ(format_number(c.value).view(), expected) << c.text;
  }
}

TEST(FormatNumber, EdgeCases) {
  expect_texts({
      {212, "_212"},
      {-40, "-40"},
      {0.0, "_0"},
      {-0.0, "_0"},
      {0.5, "_.5"},
      {-0.5, "-.5"},
      {1.0 / 3, "_.3333333333333333"},
      {2.0 / 3, "_.6666666666666666"},
      {10.0 / 3, "_3.333333333333333"},
      {100.0 / 7, "_14.28571428571429"},
      {1.0 / 7, "_.1428571428571428"},
      {celsius(212), "_100"},
      {celsius(100), "_37.77777777777778"},
      {celsius(0), "-17.77777777777778"},
      {celsius(451), "_232.7777777777778"},
      {98.6, "_98.59999999999999"},
      {celsius(98.6), "_36.99999999999999"},
      {celsius(-459.67), "-273.15"},
      {1.2100000000000002, "_1.21"},
      {0.30000000000000004, "_.3"},
      {0.09999999999999998, "_9.999999999999998D-02"},
      {626.82, "_626.82"},
      {1234567890123456.5, "_1234567890123456"},
      {1e15, "_1000000000000000"},
      {1e16, "_1D+16"},
      {12345678901234567.0, "_1.234567890123457D+16"},
      {123456789.0 * 987654321.0, "_1.219326311126353D+17"},
      {1e-5, "_.00001"},
      {0.00001234, "_.00001234"},
      {1e-16, "_.0000000000000001"},
      {1.5e-16, "_1.5D-16"},
      {1e-17, "_1D-17"},
      {0.01234567890123456, "_1.234567890123456D-02"},
      {1e100, "_1D+100"},
      {std::numeric_limits<double>::max(), "_1.797693134862316D+308"},
      {std::numeric_limits<double>::denorm_min(), "_4.940656458412465D-324"},
      // 0.5002 of a unit above the lower 16-digit value, just past the threshold of 0.5001828: the
      // part beyond the 16th digit raises it only when all of that part is counted.
      {1.1913120388619165, "_1.191312038861917"},
      {1.4781822502805535, "_1.478182250280554"},
      {1.0854978791685805e259, "_1.085497879168581D+259"},
  });
}

// The formula results are checked above; these are the numbers of the exercises' result lines.
TEST(FormatNumber, NumbersOfTheResultLines) {
  expect_texts({
      {32, "_32"},
      {12, "_12"},
      {144, "_144"},
      {3, "_3"},
      {27, "_27"},
      {2, "_2"},
      {5, "_5"},
      {-6, "-6"},
      {42, "_42"},
      {0.25, "_.25"},
      {1e-200, "_1D-200"},
      {1e200, "_1D+200"},
      {celsius(-40), "-40"},
      {celsius(32), "_0"},
  });
}

// Where plain notation gives way to the exponent form, on both sides and in both directions.
TEST(FormatNumber, LimitsOfPlainNotation) {
  expect_texts({
      {9999999999999998.0, "_9999999999999998"},  // 16 digits before the point
      {1234567890123456.0, "_1234567890123456"},
      {1e17, "_1D+17"},
      {123456789012345.6, "_123456789012345.6"},  // 16 digits across the point
      {.1234567890123456, "_.1234567890123456"},  // 16 places after it
      {.01234567890123457, "_1.234567890123457D-02"},
      {.00000000000012, "_.00000000000012"},
      {-1.5e-16, "-1.5D-16"},
      {-1e16, "-1D+16"},
      {1e-10, "_.0000000001"},
      {1.5e-10, "_.00000000015"},
      {1e-99, "_1D-99"},
      {2.5e-100, "_2.5D-100"},
      {99999999999999.996, "_100000000000000"},  // the raise carries through all 16 digits
      {1e24, "_1D+24"},                          // the nearest double lies below 10^24 and carries too
      {-(1 - 0x1p-53), "-.9999999999999999"},
  });
}

TEST(FormatNumber, LongestText) {
  const NumberText text = format_number(-std::numeric_limits<double>::max());
  EXPECT_EQ(text.view(), "-1.797693134862316D+308");
  EXPECT_EQ(text.size, 23);
}

// No caller passes them, but they must not break the text: they print as the largest double.
TEST(FormatNumber, NonFiniteValuesPrintAsTheLargestDouble) {
  expect_texts({
      {std::numeric_limits<double>::infinity(), "_1.797693134862316D+308"},
      {-std::numeric_limits<double>::infinity(), "-1.797693134862316D+308"},
      {std::numeric_limits<double>::quiet_NaN(), "_1.797693134862316D+308"},
  });
}

TEST(NumberItem, IsTheTextAndOneBlank) {
  EXPECT_EQ(number_item(212).view(), " 212 ");
  EXPECT_EQ(number_item(-6).view(), "-6 ");
  EXPECT_EQ(number_item(-std::numeric_limits<double>::max()).view(), "-1.797693134862316D+308 ");
}

}  // namespace
}  // namespace tivora
