#pragma once
// A decimal field's value, +-M * 10^q with 0 < M < 10^18, as a double, in two ways that give the
// same bits: the scaling, which defines the result, and one wide product, which gives it faster
// where it is sure to be the same.

#include <bit>
#include <cstdint>
#include <limits>

#include "numbers/double_bits.hpp"
#include "numbers/extended.hpp"
#include "numbers/nearest_powers_of_ten.hpp"

namespace tivora {

// M, of `digits` digits, filled to 18 digits with zeros on the right, taken as an Extended value,
// scaled by the power of ten that is left (held within the range where every larger one gives the
// same), and rounded once to a double.
DoubleRounding scaled_decimal_to_double(std::uint64_t significand, int digits, int exponent, bool negative);

// The scaling's result from M * t, where t is the nearest 64-bit value of 10^q: true and the value
// in `result` where that product decides the rounding, false where it may not (near a midpoint
// between doubles, which 1 in 128 products is, and outside the normal doubles).
//
// Why the bits are the same. Let X = M * 10^q exactly. The scaling multiplies at most three table
// powers, each the nearest Extended value of its power, in as many products, each rounded to 64
// bits: six factors each within 2^-64 relative, so its result R lies within 6.001 * 2^-64 * X of X.
// The product Y = M * t lies within 2^-64 * X of X, so |R - Y| < 7.001 * 2^-64 * Y. With Y shifted
// to P in [2^127, 2^128), that is below 2^67 units of P; a double's midpoints are P's values
// 2^74 mod 2^75. Where the low 75 bits of P are more than 2^67 from 2^74, no midpoint lies between
// R and Y, nor is R one, so both round to the same double (also where the rounding carries into the
// next binade). R is correctly rounded to 64 bits and then once more to the double, Y to the double
// directly: no rounding of R can cross a midpoint that is not between R and Y.
inline bool one_product_decimal_to_double(std::uint64_t significand, int exponent, bool negative,
                                          double& result) {
  __extension__ typedef unsigned __int128 u128;
  if (exponent < lowest_nearest_power || exponent > highest_nearest_power) return false;
  const int shift = std::countl_zero(significand);
  const u128 product = u128{significand << shift} * nearest_power_of_ten_significand(exponent);
  const auto top = static_cast<int>(product >> 127);
  const auto high = static_cast<std::uint64_t>((product << (top ^ 1)) >> 64);  // P's upper half
  // Bits 74 ... 64 of P: within 2^67 of 2^74 lie the values 1016 to 1032 of them.
  if ((high & 0x7FF) - 1016 <= 16) return false;
  const int binary_exponent = 63 + top + power_of_ten_exponent(exponent) - shift;
  if (binary_exponent < -1022) return false;
  // As in to_double: the rounded 53 bits go onto the exponent field less one, and a carry of the
  // rounding completes it.
  const std::uint64_t bits =
      (static_cast<std::uint64_t>(binary_exponent + 1022) << 52) + (high >> 11) + ((high >> 10) & 1);
  if (bits >= bits_of(std::numeric_limits<double>::infinity()))
    return false;  // beyond the largest double: the scaling says so
  result = double_from_bits(bits | (std::uint64_t{negative} << 63));
  return true;
}

}  // namespace tivora
