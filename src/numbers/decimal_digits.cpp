#include "numbers/decimal_digits.hpp"

#include <cmath>
#include <cstddef>
#include <limits>

#include "numbers/powers_of_ten.hpp"
#include "numbers/scale_by_power_of_ten.hpp"

namespace tivora {
namespace {

__extension__ typedef unsigned __int128 u128;

constexpr std::uint64_t ten_to_the_16 = 10'000'000'000'000'000;

// The estimate of the point position from the biased exponent e and the top 8 significand bits t,
// in units of 2^-16: 19728 + 77 / 256 per unit of e is log10(2) (0.30103), 154 per step of t
// follows the logarithm of the leading bits, and the constant takes out the bias. For every double
// it is the true point position or one less.
int estimated_point_position(const Extended& a) {
  const int e = a.exponent;
  const int t = static_cast<int>(a.significand >> 56);
  const int estimate = 19728 * e + 77 * (e / 256) + 154 * t - 323162868;
  return estimate >> 16;  // a floor division, also for a negative estimate
}

// x * 2^128 for 0 <= x < 1, exactly.
u128 binary_fraction(const Extended& x) { return u128{x.significand} << (x.exponent - Extended::bias + 65); }

// floor((s + R) * 10^16) for 0.1 <= s + R < 1, exactly: the 128-bit sum times 10^16, in two halves.
std::uint64_t sixteen_digits(const Extended& s) {
  const u128 sum = binary_fraction(s) + binary_fraction(digit_bias);
  const auto high = static_cast<std::uint64_t>(sum >> 64);
  const auto low = static_cast<std::uint64_t>(sum);
  const u128 low_part = (u128{low} * ten_to_the_16) >> 64;
  return static_cast<std::uint64_t>((u128{high} * ten_to_the_16 + low_part) >> 64);
}

void write_eight_digits(std::uint32_t value, char* out) {
  for (int i = 7; i >= 0; --i, value /= 10) out[i] = static_cast<char>('0' + value % 10);
}

}  // namespace

DecimalDigits decimal_digits(double value) {
  DecimalDigits result;
  if (value == 0) {
    result.digits[0] = '0';
    return result;
  }
  result.negative = std::signbit(value);
  // No caller passes an infinity or NaN; should one come, it reads as the largest double.
  const double magnitude = std::isfinite(value) ? std::fabs(value) : std::numeric_limits<double>::max();
  const Extended a = Extended::from_double(magnitude);
  int k = estimated_point_position(a);
  Extended s = scale_by_power_of_ten(a, -k);
  if (compare(s, digit_bound) >= 0) {
    s = multiply(s, one_tenth);
    ++k;
  }
  result.point_position = k;

  // All 16 digits, as two halves of eight in 32-bit arithmetic; then the trailing zeros go.
  const std::uint64_t digits = sixteen_digits(s);
  write_eight_digits(static_cast<std::uint32_t>(digits / 100'000'000), result.digits.data());
  write_eight_digits(static_cast<std::uint32_t>(digits % 100'000'000), result.digits.data() + 8);
  std::size_t count = 16;
  while (count > 1 && result.digits[count - 1] == '0') --count;
  result.count = static_cast<std::uint8_t>(count);
  return result;
}

}  // namespace tivora
