#include "numbers/decimal_digits.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "big_unsigned.hpp"
#include "numbers/extended.hpp"
#include "numbers/powers_of_ten.hpp"
#include "support/split_mix64.hpp"

namespace tivora {
namespace {

using testing::BigUnsigned;

// The digit step for every finite double x other than zero, against a reference that takes the
// same steps with the same constants (each proven the nearest value of its power by the tests of
// the powers of ten) but forms every product exactly in big integers and rounds it to 64 bits,
// nearest-even. Its scaled value s gives the digits D = floor((s + R) * 10^16) of the exact sum;
// the digits, padded with zeros to 16, must be D, and the point position the reference's.
//
// Nothing less than equality will do. s lies within 8 units of 2^-64 of the exact |x| / 10^p (at
// most four constants, three powers of ten and one tenth, and four roundings, each within 2^-64 of
// the value, s < 1), about 0.0043 of a unit of the 16th digit, while the threshold at which the last
// digit steps up lies only 0.0001828 of a unit above the half: a tolerance of half a unit plus that
// error would let a wrong last digit through exactly where the threshold decides.

// The product of two positive normal values, rounded to 64 significand bits, nearest-even.
Extended reference_product(const Extended& a, const Extended& b) {
  const BigUnsigned exact = BigUnsigned(a.significand) * BigUnsigned(b.significand);  // [2^126, 2^128)
  const int dropped = exact.bit_length() - 64;
  BigUnsigned kept = exact.shifted_right(dropped);
  const BigUnsigned rest = distance(exact, kept.shifted_left(dropped));
  const BigUnsigned half = BigUnsigned::power_of_two(dropped - 1);
  if (half < rest || (rest == half && (kept.low_64() & 1) != 0)) kept = kept + 1;
  // a * b = exact * 2^(ea + eb - 2 * bias - 126) = kept * 2^(e - bias - 63)
  int exponent = a.exponent + b.exponent - Extended::bias - 63 + dropped;
  if (kept == BigUnsigned::power_of_two(64)) {
    kept = BigUnsigned::power_of_two(63);
    ++exponent;
  }
  return Extended{false, static_cast<std::uint16_t>(exponent), kept.low_64()};
}

// v * 10^k, one product per non-zero octal digit of |k|, lowest first.
Extended reference_scale(Extended v, int k) {
  const auto& table = k < 0 ? negative_powers_of_ten : positive_powers_of_ten;
  int magnitude = k < 0 ? -k : k;
  for (int g = 0; magnitude != 0; ++g, magnitude /= 8) {
    if (magnitude % 8 != 0) v = reference_product(v, table[power_index(g, magnitude % 8)]);
  }
  return v;
}

// The point position estimated from the biased exponent E and the top 8 significand bits t:
// floor(T / 65536) with T = 19728 E + 77 floor(E / 256) + 154 t - 323162868.
int estimated_point_position(const Extended& a) {
  const int t = static_cast<int>(a.significand >> 56);
  const long long total = 19728LL * a.exponent + 77LL * (a.exponent / 256) + 154LL * t - 323162868LL;
  return static_cast<int>(total >= 0 ? total / 65536 : -((-total + 65535) / 65536));
}

struct ExpectedDigits {
  std::uint64_t digits;  // D, all 16 digits
  int point_position;
};

ExpectedDigits expected_digits(double x) {
  int e = 0;
  const double f = std::frexp(std::fabs(x), &e);  // |x| = f * 2^e, 1/2 <= f < 1, subnormals too
  const Extended a{false, static_cast<std::uint16_t>(Extended::bias + e - 1),
                   static_cast<std::uint64_t>(std::ldexp(f, 64))};
  int k = estimated_point_position(a);
  Extended s = reference_scale(a, -k);
  const bool at_least_the_bound =  // s >= B = 1 - 922 * 2^-64
      s.exponent >= Extended::bias ||
      (s.exponent == Extended::bias - 1 && s.significand >= 0 - std::uint64_t{922});
  if (at_least_the_bound) {
    s = reference_product(s, one_tenth);
    ++k;
  }
  // s = significand * 2^-shift with shift >= 64, as s < 1; R = 922 * 2^-64.
  const int shift = Extended::bias + 63 - s.exponent;
  if (shift < 64) return {0, k};
  const BigUnsigned sum = BigUnsigned(s.significand) + BigUnsigned(922).shifted_left(shift - 64);
  return {sum.times_power_of_ten(16).shifted_right(shift).low_64(), k};
}

// Empty when the digits of x are the reference's; otherwise what is wrong.
std::string check(double x) {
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

  const ExpectedDigits expected = expected_digits(x);
  if (expected.digits < 1'000'000'000'000'000 || expected.digits >= 10'000'000'000'000'000) {
    return "the reference leaves 0.1 <= s + R < 1 with D = " + std::to_string(expected.digits);
  }
  if (padded != expected.digits || d.point_position != expected.point_position) {
    return shown + " instead of " + std::to_string(expected.digits) +
           " p=" + std::to_string(expected.point_position);
  }
  return {};
}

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
// such class decide whether it is right for all of them. Every class of every double is tried, the
// subnormal ones included.
TEST(DecimalDigits, MatchTheReferenceAtBothEndsOfEveryClassOfTheEstimate) {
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
  for (std::uint64_t fraction = 1; fraction < 128; ++fraction)
    values.push_back(std::bit_cast<double>(fraction));

  int failures = 0;
  for (double x : values) {
    const std::string problem = check(x);
    if (!problem.empty() && ++failures <= 5) ADD_FAILURE() << x << ": " << problem;
  }
  EXPECT_EQ(failures, 0);
}

TEST(DecimalDigits, MatchTheReferenceForRandomDoublesOfEveryMagnitude) {
  SplitMix64 rng{5};
  int failures = 0;
  for (int i = 0; i < 200'000; ++i) {
    std::uint64_t bits = rng.next();
    if (((bits >> 52) & 0x7FF) == 0x7FF) continue;
    const double x = std::bit_cast<double>(bits);
    if (x == 0) continue;
    const std::string problem = check(x);
    if (!problem.empty() && ++failures <= 5) ADD_FAILURE() << x << ": " << problem;
  }
  EXPECT_EQ(failures, 0);
}

// Values that sit on or next to a half-way point of the 16th digit, and short decimals, where the
// digit step meets its threshold and its carries most often.
TEST(DecimalDigits, MatchTheReferenceNextToHalfWayPointsAndForShortDecimals) {
  SplitMix64 rng{6};
  int failures = 0;
  for (int i = 0; i < 100'000; ++i) {
    const auto digits = static_cast<double>(1'000'000'000'000'000 + rng.next() % 8'000'000'000'000'000);
    const int power = static_cast<int>(rng.next() % 600) - 300;
    const double half_way = (digits + 0.5) * std::pow(10.0, power - 16);
    const double short_decimal = static_cast<double>(rng.next() % 100'000) * std::pow(10.0, power % 20);
    for (double x :
         {half_way, std::nextafter(half_way, 0.0), std::nextafter(half_way, 1e308), short_decimal}) {
      if (x == 0 || !std::isfinite(x)) continue;
      const std::string problem = check(x);
      if (!problem.empty() && ++failures <= 5) ADD_FAILURE() << x << ": " << problem;
    }
  }
  EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace tivora
