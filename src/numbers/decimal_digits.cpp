#include "numbers/decimal_digits.hpp"

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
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

// "00" to "99", two bytes each.
constexpr std::array<char, 200> digit_pairs = [] {
  std::array<char, 200> pairs{};
  for (std::size_t i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

void write_two_digits(std::uint32_t value, char* out) { std::memcpy(out, &digit_pairs[2 * value], 2); }

// value < 10^8 as eight digits: halves of four, then pairs, so that no division waits for more
// than two others.
void write_eight_digits(std::uint32_t value, char* out) {
  const std::uint32_t high = value / 10000;
  const std::uint32_t low = value % 10000;
  write_two_digits(high / 100, out);
  write_two_digits(high % 100, out + 2);
  write_two_digits(low / 100, out + 4);
  write_two_digits(low % 100, out + 6);
}

// Eight bytes as one word, the first byte lowest.
std::uint64_t load_eight(const char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  return word;
}

// How many of the 16 digits are left once the zeros at their end go: at least one. A digit "0"
// becomes a zero byte, and the zero bytes at the end of the text are the highest of its words.
std::size_t significant_count(const char* digits) {
  constexpr std::uint64_t zeros = 0x3030303030303030;
  const std::uint64_t second = load_eight(digits + 8) ^ zeros;
  if (second != 0) return 16 - static_cast<std::size_t>(std::countl_zero(second) / 8);
  const std::uint64_t first = load_eight(digits) ^ zeros;
  if (first == 0) return 1;
  return 8 - static_cast<std::size_t>(std::countl_zero(first) / 8);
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
  result.count = static_cast<std::uint8_t>(significant_count(result.digits.data()));
  return result;
}

}  // namespace tivora
