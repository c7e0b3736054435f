// A printed number read back prints the same. For a finite double x let t = format_number(x) and
// y = parse_number(t). The property: format_number(y) == t.
//
// Two kinds of double are exceptions.
//
// At the top of the range: the two largest doubles print as 1.797693134862316D+308, a value above
// the largest double plus half its last unit (1.7976931348623158D+308), so that text is too large
// for a double and reading it raises Overflow.
//
// Where t lies almost exactly halfway between two adjacent doubles. That can only happen in the few binades
// whose spacing is within a fraction of a percent of one unit of the 16th digit, where 2^(e-52) is close to a
// power of ten: 2^-485 is 1.00104 * 10^-146, 2^485 is 0.99896 * 10^146, 2^-970 and 2^970 are 0.2% off. There
// the text t of x can lie so near the midpoint between x and a neighbour that the two roundings of reading it
// (the rounded powers of ten and products of the scaling, then the rounding to a double) pick
// the neighbour, and the neighbour's 16 digits differ from t in the last place. An example:
//   x = 0x1.efd05271870c5p-433 prints as 8.731532718472127D-131. The doubles there lie 1.00104
//   units of the 16th digit apart, and t is 0.00088 units below the midpoint between x and its
//   upper neighbour; the scaling of M = 873153271847212700 by 10^-148 (three rounded products)
//   errs by more than that, so the field reads as the upper neighbour, which prints as
//   8.731532718472128D-131.
// So such an exception is a y that is a neighbour of x, a t within a few thousandths of a unit of the
// midpoint of x and y, and a text of y one unit of the last digit away from t. The test checks that
// every exception it meets is of that kind.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

#include "big_unsigned.hpp"
#include "common/run_error.hpp"
#include "numbers/decimal_digits.hpp"
#include "numbers/format_number.hpp"
#include "numbers/parse_number.hpp"

namespace tivora {
namespace {

using testing::BigUnsigned;

// A finite positive double as significand * 2^exponent, both integers.
struct Binary {
  std::uint64_t significand;
  int exponent;
};

Binary binary_of(double x) {
  const auto bits = std::bit_cast<std::uint64_t>(x) & ~(std::uint64_t{1} << 63);
  const int field = static_cast<int>(bits >> 52);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  if (field == 0) return {fraction, -1074};
  return {fraction | (std::uint64_t{1} << 52), field - 1075};
}

// The 16 digits of a double as one integer D, with |x| close to D * 10^unit_exponent.
struct SixteenDigits {
  std::uint64_t digits;
  int unit_exponent;
};

SixteenDigits sixteen_digits(double x) {
  const DecimalDigits d = decimal_digits(x);
  std::uint64_t digits = 0;
  for (std::size_t i = 0; i < 16; ++i) {
    digits = digits * 10 + (i < d.count ? static_cast<unsigned>(d.digits[i] - '0') : 0u);
  }
  return {digits, d.point_position - 16};
}

// Whether the decimal t = D * 10^a lies closer than `thousandths` / 1000 units of its last digit,
// 10^a, to the midpoint of the positive doubles x and y: |1000 t - 1000 m| < thousandths * 10^a,
// all scaled to integers.
bool near_midpoint(SixteenDigits t, double x, double y, std::uint64_t thousandths) {
  const Binary bx = binary_of(x);
  const Binary by = binary_of(y);
  const int low = std::min(bx.exponent, by.exponent);
  // m = (bx.significand * 2^(bx.exponent - low) + by.significand * 2^(...)) * 2^(low - 1)
  const std::uint64_t twice_m =
      (bx.significand << (bx.exponent - low)) + (by.significand << (by.exponent - low));
  const int binary_exponent = low - 1;
  const int a = t.unit_exponent;
  // Multiply both sides by 10^max(-a, 0) * 2^max(-binary_exponent, 0).
  const int ten_shift = a < 0 ? -a : 0;
  const int two_shift = binary_exponent < 0 ? -binary_exponent : 0;
  const BigUnsigned decimal =
      BigUnsigned(t.digits).times(1000).times_power_of_ten(a + ten_shift).shifted_left(two_shift);
  const BigUnsigned midpoint = BigUnsigned(twice_m)
                                   .times(1000)
                                   .shifted_left(binary_exponent + two_shift)
                                   .times_power_of_ten(ten_shift);
  const BigUnsigned unit = BigUnsigned(thousandths).times_power_of_ten(a + ten_shift).shifted_left(two_shift);
  return distance(decimal, midpoint) < unit;
}

std::int64_t ordinal(double x) {
  const auto bits = std::bit_cast<std::int64_t>(x);
  return bits < 0 ? -(bits & INT64_MAX) : bits;
}

std::string text_of(double x) { return std::string(format_number(x).view()); }

// An exception of the explained kind: see the top of this file.
::testing::AssertionResult explained_exception(double x, double y) {
  const SixteenDigits t = sixteen_digits(x);
  const SixteenDigits u = sixteen_digits(y);
  if (std::abs(ordinal(x) - ordinal(y)) != 1) return ::testing::AssertionFailure() << "not a neighbour";
  if (!near_midpoint(t, std::abs(x), std::abs(y), 4))
    return ::testing::AssertionFailure() << "far from the midpoint";
  const bool one_unit_apart =
      u.unit_exponent == t.unit_exponent && (u.digits == t.digits + 1 || u.digits + 1 == t.digits);
  if (!one_unit_apart) return ::testing::AssertionFailure() << "not one unit apart";
  return ::testing::AssertionSuccess();
}

struct RoundTrip {
  int exceptions = 0;
};

// Runs the property for one double; an exception must be an explained one.
void check_round_trip(double x, RoundTrip& tally) {
  const std::string t = text_of(x);
  double y = 0;
  try {
    y = parse_number(t, 0).value;
  } catch (const RunError& e) {
    ++tally.exceptions;
    EXPECT_EQ(e.number(), error::overflow);
    EXPECT_GE(std::abs(x), std::nextafter(DBL_MAX, 0.0))
        << std::hexfloat << x << " prints as \"" << t << "\"";
    return;
  }
  const std::string again = text_of(y);
  if (again == t) return;
  ++tally.exceptions;
  EXPECT_TRUE(explained_exception(x, y)) << std::hexfloat << x << " prints as \"" << t << "\", reads as " << y
                                         << ", which prints as \"" << again << "\"";
}

double random_finite(std::mt19937_64& random) {
  for (;;) {
    const double x = std::bit_cast<double>(random());
    if (x - x == 0) return x;
  }
}

TEST(RoundTrip, ThePrintedTextReadsBackAsTheSameText) {
  std::mt19937_64 random(11);
  RoundTrip tally;
  for (int i = 0; i < 1000000; ++i) check_round_trip(random_finite(random), tally);
  for (double x : {DBL_MIN, DBL_TRUE_MIN, -DBL_TRUE_MIN, 0.0, -0.0, 1.0, 0.1, 626.82, 1e16, 1e-16, 1.5e-16,
                   12345678901234567.0, 1234567890123456.5}) {
    check_round_trip(x, tally);
  }
  // The exceptions are rarer than one in a million among doubles of every magnitude.
  EXPECT_LE(tally.exceptions, 3);
}

// In the two binades whose spacing is closest to a unit of the 16th digit (0.1% off) the
// exceptions come about once in 20000 doubles, often enough to be met; each must be of the
// explained kind.
TEST(RoundTrip, ExceptionsOnlyWhereATextLiesHalfwayBetweenTwoDoubles) {
  std::mt19937_64 random(12);
  for (int binade : {-433, 537}) {
    SCOPED_TRACE(binade);
    RoundTrip tally;
    for (int i = 0; i < 200000; ++i) {
      const std::uint64_t fraction = random() & ((std::uint64_t{1} << 52) - 1);
      check_round_trip(std::bit_cast<double>((std::uint64_t(binade + 1023) << 52) | fraction), tally);
    }
    EXPECT_GT(tally.exceptions, 0);
  }

  const double x = 0x1.efd05271870c5p-433;
  ASSERT_EQ(text_of(x), " 8.731532718472127D-131");
  const double y = parse_number(text_of(x), 0).value;
  EXPECT_EQ(y, 0x1.efd05271870c6p-433);
  EXPECT_EQ(text_of(y), " 8.731532718472128D-131");
  EXPECT_TRUE(explained_exception(x, y));
}

TEST(RoundTrip, TheTwoLargestDoublesPrintAsATextBeyondTheRange) {
  const double below = std::nextafter(DBL_MAX, 0.0);
  const double third = std::nextafter(below, 0.0);
  for (double x : {DBL_MAX, below, -DBL_MAX, -below}) {
    RoundTrip tally;
    check_round_trip(x, tally);
    EXPECT_EQ(tally.exceptions, 1) << x;
  }
  EXPECT_EQ(text_of(below), " 1.797693134862316D+308");
  EXPECT_EQ(text_of(third), " 1.797693134862315D+308");
  EXPECT_EQ(text_of(parse_number(text_of(third), 0).value), text_of(third));
}

// The two roundings of reading can give the neighbour of the nearest double in ordinary
// magnitudes too; the printed text is still the same.
TEST(RoundTrip, ReadingMayGiveTheNeighbourOfTheNearestDouble) {
  const double read = parse_number("1040.526612", 0).value;
  EXPECT_EQ(read, 1040.5266120000001);
  EXPECT_NE(read, 1040.526612);
  EXPECT_EQ(text_of(read), " 1040.526612");
  EXPECT_EQ(text_of(parse_number("98.6", 0).value), " 98.59999999999999");
}

}  // namespace
}  // namespace tivora
