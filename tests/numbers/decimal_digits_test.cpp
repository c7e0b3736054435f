#include "numbers/decimal_digits.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "big_unsigned.hpp"

namespace tivora {
namespace {

using testing::BigUnsigned;

// The property of the digit step, for every finite double x other than zero.
//
// Let D = d1 ... d16 be the digits padded with zeros to 16, p the point position, and
// X = |x| * 10^(16 - p) the exact value at the scale of D. The scaled value s of the algorithm lies
// within 8 units of 2^-64 of the exact |x| / 10^p (at most four constants, three powers of ten and
// one tenth, and four roundings, each within 2^-64 of the value, s < 1), and the rounding
// threshold 0.5001828 of a unit of the 16th digit lies 0.34 units of 2^-64 above the half. With
// eps = 9 * 2^-64 * 10^16 (about 0.0049):
//
//   10^15 <= D < 10^16 and |X - D| <= 1/2 + eps,
//   and when D = 10^15: X >= 10^15 - (1/2 + eps) / 10.
//
// So D is the exact rounding of |x| to 16 significant digits, except where X lies within eps of a
// half-way point; the second line rules out a "1" for a value whose rounding does not carry.
class DigitStepProperty {
 public:
  DigitStepProperty() {
    for (int n = 0; n <= 400; ++n) powers_.push_back(BigUnsigned::power_of_ten(n));
  }

  // Empty when the property holds; otherwise what is wrong.
  std::string check(double x) const {
    const DecimalDigits d = decimal_digits(x);
    const std::string digits(d.digits.data(), d.count);
    const std::string shown = digits + " p=" + std::to_string(d.point_position);
    if (d.negative != std::signbit(x)) return "sign, " + shown;
    if (d.count < 1 || d.count > 16 || digits.find_first_not_of("0123456789") != std::string::npos ||
        digits.front() == '0' || digits.back() == '0') {
      return "digits " + shown;
    }
    std::uint64_t padded = std::stoull(digits);
    for (int i = d.count; i < 16; ++i) padded *= 10;

    // X = a / q in integers.
    int e = 0;
    const auto m = static_cast<std::uint64_t>(std::ldexp(std::frexp(std::fabs(x), &e), 53));
    e -= 53;  // |x| = m * 2^e
    const int scale = 16 - d.point_position;
    if (scale < -400 || scale > 400) return "point position " + shown;
    BigUnsigned a = BigUnsigned(m).shifted_left(e > 0 ? e : 0);
    BigUnsigned q = BigUnsigned::power_of_two(e < 0 ? -e : 0);
    if (scale > 0) a = a * powers_[scale];
    if (scale < 0) q = q * powers_[-scale];

    // 2^65 * (1/2 + eps) = 2^64 + 18 * 10^16.
    const BigUnsigned bound = BigUnsigned::power_of_two(64) + BigUnsigned(18).times_power_of_ten(16);
    if (q * bound < distance(a, q.times(padded)).shifted_left(65)) return "not nearest, " + shown;
    if (padded == 1'000'000'000'000'000 &&
        a.times(10).shifted_left(65) + q * bound < q.times_power_of_ten(16).shifted_left(65)) {
      return "a raise that does not carry, " + shown;
    }
    return {};
  }

 private:
  std::vector<BigUnsigned> powers_;
};

struct SplitMix64 {
  std::uint64_t state;
  std::uint64_t next() {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }
};

TEST(DecimalDigits, ZeroOfEitherSign) {
  for (double zero : {0.0, -0.0}) {
    const DecimalDigits d = decimal_digits(zero);
    EXPECT_FALSE(d.negative);
    EXPECT_EQ(d.count, 1);
    EXPECT_EQ(d.digits[0], '0');
    EXPECT_EQ(d.point_position, 0);
  }
}

// The estimate of the point position depends only on the biased exponent and the top 8 significand
// bits, and the result is monotonic in the value, so the smallest and the largest double of each
// such class decide whether it holds for all of them. Every class of every double is tried, the
// subnormal ones included.
TEST(DecimalDigits, HoldsAtBothEndsOfEveryClassOfTheEstimate) {
  const DigitStepProperty property;
  std::vector<std::uint64_t> fractions;
  for (std::uint64_t t = 0; t < 128; ++t) {
    fractions.push_back(t << 45);
    fractions.push_back((t << 45) | ((std::uint64_t{1} << 45) - 1));
  }
  std::vector<double> values;
  for (std::uint64_t field = 1; field <= 2046; ++field) {
    for (std::uint64_t fraction : fractions) values.push_back(std::bit_cast<double>(field << 52 | fraction));
  }
  for (int top = 7; top < 52; ++top) {  // subnormals whose leading bit is bit `top`
    for (std::uint64_t t = 128; t < 256; ++t) {
      values.push_back(std::bit_cast<double>(t << (top - 7)));
      values.push_back(std::bit_cast<double>(((t + 1) << (top - 7)) - 1));
    }
  }
  for (std::uint64_t fraction = 1; fraction < 128; ++fraction) values.push_back(std::bit_cast<double>(fraction));

  int failures = 0;
  for (double x : values) {
    const std::string problem = property.check(x);
    if (!problem.empty() && ++failures <= 5) ADD_FAILURE() << x << ": " << problem;
  }
  EXPECT_EQ(failures, 0);
}

TEST(DecimalDigits, HoldsForRandomDoublesOfEveryMagnitude) {
  const DigitStepProperty property;
  SplitMix64 rng{5};
  int failures = 0;
  for (int i = 0; i < 200'000; ++i) {
    std::uint64_t bits = rng.next();
    if (((bits >> 52) & 0x7FF) == 0x7FF) continue;
    const double x = std::bit_cast<double>(bits);
    if (x == 0) continue;
    const std::string problem = property.check(x);
    if (!problem.empty() && ++failures <= 5) ADD_FAILURE() << x << ": " << problem;
  }
  EXPECT_EQ(failures, 0);
}

// Values that sit on or next to a half-way point of the 16th digit, and short decimals, where the
// digit step meets its threshold and its carries most often.
TEST(DecimalDigits, HoldsNextToHalfWayPointsAndForShortDecimals) {
  const DigitStepProperty property;
  SplitMix64 rng{6};
  int failures = 0;
  for (int i = 0; i < 100'000; ++i) {
    const auto digits = static_cast<double>(1'000'000'000'000'000 + rng.next() % 8'000'000'000'000'000);
    const int power = static_cast<int>(rng.next() % 600) - 300;
    const double half_way = (digits + 0.5) * std::pow(10.0, power - 16);
    const double short_decimal = static_cast<double>(rng.next() % 100'000) * std::pow(10.0, power % 20);
    for (double x : {half_way, std::nextafter(half_way, 0.0), std::nextafter(half_way, 1e308), short_decimal}) {
      if (x == 0 || !std::isfinite(x)) continue;
      const std::string problem = property.check(x);
      if (!problem.empty() && ++failures <= 5) ADD_FAILURE() << x << ": " << problem;
    }
  }
  EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace tivora
