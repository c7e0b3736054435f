#include "numbers/scale_by_power_of_ten.hpp"

#include <algorithm>

#include "numbers/powers_of_ten.hpp"

namespace tivora {
namespace {

// 10^383 < 2^1273: a normal value whose biased exponent lies this far inside 1 ... 32766 stays in
// range through every product of a scaling, so the products need no range checks.
constexpr int scaling_reach = 1280;

}  // namespace

Extended scale_by_power_of_ten(Extended v, int k) {
  if (k == 0) return v;
  // The table is looked up, not branched to: for random input either sign of k is as likely.
  static const Extended* const tables[2] = {positive_powers_of_ten.data(), negative_powers_of_ten.data()};
  const Extended* const powers = tables[k < 0];
  // The table ends at octal 577; a larger magnitude, which no caller passes, is held there.
  const unsigned magnitude =
      std::min(k < 0 ? 0u - static_cast<unsigned>(k) : static_cast<unsigned>(k), 0577u);
  const int digits[3] = {static_cast<int>(magnitude % 8), static_cast<int>(magnitude / 8 % 8),
                         static_cast<int>(magnitude / 64)};

  if (v.significand >> 63 == 0 || v.exponent <= scaling_reach || v.exponent >= 32766 - scaling_reach) {
    // Unnormal, zero, or near the ends of the range: each product rounded and brought into range.
    for (int g = 0; g < 3; ++g) {
      if (digits[g] != 0) v = multiply(v, powers[power_index(g, digits[g])]);
    }
    return v;
  }
  // The powers are positive, so the sign stays; the exponents add up in an int.
  std::uint64_t significand = v.significand;
  int exponent = v.exponent;
  for (int g = 0; g < 3; ++g) {
    if (digits[g] == 0) continue;
    const Extended& power = powers[power_index(g, digits[g])];
    const SignificandProduct p = multiply_significands(significand, power.significand);
    significand = p.significand;
    exponent += power.exponent - Extended::bias + p.exponent_step;
  }
  return Extended{v.negative, static_cast<std::uint16_t>(exponent), significand};
}

}  // namespace tivora
