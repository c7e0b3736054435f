#include "numbers/extended.hpp"

#include <bit>
#include <limits>
#include <utility>

#include "numbers/double_bits.hpp"

// Every operation works on an unpacked value, significand * 2^(exponent - 63) with the significand
// normalised (bit 63 set) or zero, in a wide int exponent, and packs its result through one
// rounding step.
//
// Range. The results are exact (correctly rounded, as the hardware gives them) while the biased
// exponent of the result stays within 1 ... 32766, which holds for everything this program
// computes. Outside that range the model stays defined but leaves the hardware: a result above it
// saturates at the largest finite magnitude (exponent 32766, significand all ones), and a result
// below the smallest normal magnitude becomes a zero of its sign. Any bit pattern is accepted as an
// operand: a significand without its leading bit is normalised, exponent 0 reads as 1 (the
// hardware's denormal scale) and exponent 32767 and above read as finite powers of two.
// A zero divisor gives the largest magnitude with the quotient's sign.

namespace tivora {
namespace {

__extension__ typedef unsigned __int128 u128;

constexpr int max_biased_exponent = 32766;
constexpr std::uint64_t leading_bit = std::uint64_t{1} << 63;

struct Unpacked {
  bool negative = false;
  int exponent = 0;  // unbiased exponent of significand bit 63
  std::uint64_t significand = 0;
};

Unpacked unpack(Extended x) {
  // A normal value, the usual one, is taken as it is: the leading zeros are not counted.
  if ((x.significand >> 63) != 0 && x.exponent != 0) {
    return {x.negative, x.exponent - Extended::bias, x.significand};
  }
  Unpacked u{x.negative, 0, x.significand};
  if (x.significand == 0) return u;
  const int shift = std::countl_zero(x.significand);
  u.significand <<= shift;
  u.exponent = (x.exponent == 0 ? 1 : int{x.exponent}) - Extended::bias - shift;
  return u;
}

int leading_zeros(u128 x) {
  const auto high = static_cast<std::uint64_t>(x >> 64);
  return high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<std::uint64_t>(x));
}

Extended signed_zero(bool negative) { return Extended{negative, 0, 0}; }

// significand * 2^(exponent - 63), bit 63 of the significand set, limited to the exponent range.
Extended pack_in_range(bool negative, int exponent, std::uint64_t significand) {
  const int biased = exponent + Extended::bias;
  if (biased < 1) return signed_zero(negative);
  if (biased > max_biased_exponent) {
    return Extended{negative, static_cast<std::uint16_t>(max_biased_exponent),
                    std::numeric_limits<std::uint64_t>::max()};
  }
  return Extended{negative, static_cast<std::uint16_t>(biased), significand};
}

// Rounds wide * 2^(exponent - 127), bit 127 of wide set, to 64 significand bits, nearest-even.
// Bits below bit 63 of the lower half may be a sticky summary of lost bits.
Extended round_and_pack(bool negative, int exponent, u128 wide) {
  auto significand = static_cast<std::uint64_t>(wide >> 64);
  const auto rest = static_cast<std::uint64_t>(wide);
  if (rest > leading_bit || (rest == leading_bit && (significand & 1) != 0)) {
    ++significand;
    if (significand == 0) {
      significand = leading_bit;
      ++exponent;
    }
  }
  return pack_in_range(negative, exponent, significand);
}

Extended pack(const Unpacked& u) {
  if (u.significand == 0) return signed_zero(u.negative);
  return round_and_pack(u.negative, u.exponent, u128{u.significand} << 64);
}

int compare_magnitudes(const Unpacked& a, const Unpacked& b) {
  if (a.significand == 0 || b.significand == 0) {
    return (a.significand != 0) - (b.significand != 0);
  }
  if (a.exponent != b.exponent) return a.exponent < b.exponent ? -1 : 1;
  if (a.significand != b.significand) return a.significand < b.significand ? -1 : 1;
  return 0;
}

// Nearest-even of x / 2^shift, shift >= 0. Adding half a unit less one, plus the quotient's lowest
// bit, carries into the quotient exactly when it rounds up.
std::uint64_t shift_right_rounded(std::uint64_t x, int shift) {
  if (shift == 0) return x;
  if (shift > 64) return 0;                   // below half of one unit
  const u128 wide = u128{x} << (64 - shift);  // the quotient in the upper half, below 2^63
  const auto lowest_bit = static_cast<std::uint64_t>(wide >> 64) & 1;
  return static_cast<std::uint64_t>((wide + (leading_bit - 1 + lowest_bit)) >> 64);
}

}  // namespace

Extended Extended::from_double(double value) {
  const auto bits = bits_of(value);
  const bool negative = (bits >> 63) != 0;
  const int field = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  if (field == 0x7FF) {
    // Infinity and NaN carry the hardware's pattern; the model reads them as 2^16384.
    return Extended{negative, 0x7FFF, leading_bit | (fraction << 11)};
  }
  if (field == 0) {
    if (fraction == 0) return signed_zero(negative);
    const int shift = std::countl_zero(fraction);  // a subnormal: fraction * 2^-1074
    return Extended{negative, static_cast<std::uint16_t>(bias - 1011 - shift), fraction << shift};
  }
  return Extended{negative, static_cast<std::uint16_t>(field - 1023 + bias), leading_bit | (fraction << 11)};
}

Extended add(Extended a, Extended b) {
  Unpacked x = unpack(a);
  Unpacked y = unpack(b);
  if (x.significand == 0 && y.significand == 0) return signed_zero(x.negative && y.negative);
  if (compare_magnitudes(x, y) < 0) std::swap(x, y);
  if (y.significand == 0) return pack(x);

  // x's leading bit goes to bit 126, leaving bit 127 for the carry of a sum; y is aligned below it
  // with every bit shifted out kept as a sticky lowest bit.
  const u128 larger = u128{x.significand} << 63;
  u128 smaller = u128{y.significand} << 63;
  const int distance = x.exponent - y.exponent;
  if (distance >= 128) {
    smaller = 1;
  } else if (distance > 0) {
    const bool lost = (smaller & ((u128{1} << distance) - 1)) != 0;
    smaller = (smaller >> distance) | u128{lost};
  }
  const u128 result = x.negative == y.negative ? larger + smaller : larger - smaller;
  if (result == 0) return signed_zero(false);  // x + (-x) is +0 when rounding to nearest
  const int shift = leading_zeros(result);
  return round_and_pack(x.negative, x.exponent + 1 - shift, result << shift);
}

Extended subtract(Extended a, Extended b) {
  b.negative = !b.negative;
  return add(a, b);
}

Extended multiply(Extended a, Extended b) {
  const Unpacked x = unpack(a);
  const Unpacked y = unpack(b);
  const bool negative = x.negative != y.negative;
  if (x.significand == 0 || y.significand == 0) return signed_zero(negative);
  const SignificandProduct p = multiply_significands(x.significand, y.significand);
  return pack_in_range(negative, x.exponent + y.exponent + p.exponent_step, p.significand);
}

Extended divide(Extended a, Extended b) {
  const Unpacked x = unpack(a);
  const Unpacked y = unpack(b);
  const bool negative = x.negative != y.negative;
  if (y.significand == 0) {
    return Extended{negative, static_cast<std::uint16_t>(max_biased_exponent),
                    std::numeric_limits<std::uint64_t>::max()};
  }
  if (x.significand == 0) return signed_zero(negative);
  // quotient = floor(sx * 2^64 / sy) lies in (2^63, 2^65).
  const u128 numerator = u128{x.significand} << 64;
  const u128 quotient = numerator / y.significand;
  const u128 remainder = numerator % y.significand;
  if ((quotient >> 64) != 0) {
    // 65 bits: the lowest is the rounding bit, the remainder the sticky bit.
    return round_and_pack(negative, x.exponent - y.exponent, (quotient << 63) | u128{remainder != 0});
  }
  // 64 bits: the remainder against half the divisor decides. It is never exactly half, since a
  // quotient of two 64-bit significands is never a midpoint of 64-bit values.
  const std::uint64_t rest =
      (remainder << 1) > y.significand ? leading_bit | 1 : std::uint64_t{remainder != 0};
  return round_and_pack(negative, x.exponent - y.exponent - 1, (quotient << 64) | rest);
}

DoubleRounding to_double(Extended value) {
  const Unpacked u = unpack(value);
  const std::uint64_t sign = u.negative ? leading_bit : 0;
  const std::uint64_t infinity = bits_of(std::numeric_limits<double>::infinity());
  if (u.significand == 0) return {double_from_bits(sign), false};
  if (u.exponent > 1023) return {double_from_bits(sign | infinity), true};
  std::uint64_t bits = 0;
  if (u.exponent >= -1022) {
    // The significand rounded to 53 bits goes onto the exponent field less one: its leading bit
    // completes the field, and a rounding up to 2^53 carries into it, from the largest exponent
    // into the pattern of infinity.
    bits = (std::uint64_t(u.exponent + 1022) << 52) + shift_right_rounded(u.significand, 11);
  } else {
    // Units of 2^-1074; a result of 2^52 units is the smallest normal double, whose bits it is.
    const int shift = -(u.exponent + 1011);
    bits = shift_right_rounded(u.significand, shift > 65 ? 65 : shift);
  }
  return {double_from_bits(sign | bits), bits >= infinity};
}

int compare(Extended a, Extended b) {
  const Unpacked x = unpack(a);
  const Unpacked y = unpack(b);
  if (x.significand == 0 && y.significand == 0) return 0;
  const bool x_negative = x.negative && x.significand != 0;
  const bool y_negative = y.negative && y.significand != 0;
  if (x_negative != y_negative) return x_negative ? -1 : 1;
  const int magnitude = compare_magnitudes(x, y);
  return x_negative ? -magnitude : magnitude;
}

}  // namespace tivora
