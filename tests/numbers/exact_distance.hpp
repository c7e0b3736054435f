#pragma once
// How far an Extended value lies from a rational number, decided exactly.

#include "big_unsigned.hpp"
#include "numbers/extended.hpp"

namespace tivora::testing {

// Whether the non-negative x = significand * 2^q lies closer to num / den than `halves` halves of
// its last unit: |significand * 2^q - num / den| < halves * 2^(q-1), compared in integers scaled by
// den * 2^(1 + max(-q, 0)).
inline bool is_within_half_units(const Extended& x, const BigUnsigned& num, const BigUnsigned& den,
                                 std::uint64_t halves) {
  const int q = x.exponent - Extended::bias - 63;
  const int s = q < 0 ? -q : 0;
  const BigUnsigned value = den.times(x.significand).shifted_left(q + 1 + s);
  return distance(value, num.shifted_left(1 + s)) < den.times(halves).shifted_left(q + s);
}

}  // namespace tivora::testing
