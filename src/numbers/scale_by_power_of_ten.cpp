#include "numbers/scale_by_power_of_ten.hpp"

#include <algorithm>
#include <array>

#include "numbers/powers_of_ten.hpp"

namespace tivora {
namespace {

// 10^383 < 2^1273: a normal value whose biased exponent lies this far inside 1 ... 32766 stays in
// range through every product of a scaling, so the products need no range checks.
constexpr int scaling_reach = 1280;

// The powers of ten by the sign of k, the octal place g and the digit c: 10^(c * 8^g) and its
// reciprocal. Held in one table, so that the sign of k picks its half by an index, not by a branch:
// for random input either sign is as likely. (Digit 0 has no power; its place is unused.)
using PowersByPlace = std::array<std::array<std::array<Extended, 8>, 3>, 2>;

const PowersByPlace powers_by_place = [] {
  PowersByPlace table{};
  for (int negative = 0; negative < 2; ++negative) {
    const auto& powers = negative != 0 ? negative_powers_of_ten : positive_powers_of_ten;
    for (int g = 0; g < 3; ++g) {
      for (int c = 1; c < (g < 2 ? 8 : 6); ++c) table[negative][g][c] = powers[power_index(g, c)];
    }
  }
  return table;
}();

}  // namespace

Extended scale_by_power_of_ten(Extended v, int k) {
  if (k == 0) return v;
  const auto& powers = powers_by_place[k < 0];
  // The table ends at octal 577; a larger magnitude, which no caller passes, is held there.
  const unsigned magnitude =
      std::min(k < 0 ? 0u - static_cast<unsigned>(k) : static_cast<unsigned>(k), 0577u);
  const unsigned digits[3] = {magnitude % 8, magnitude / 8 % 8, magnitude / 64};

  if (v.significand >> 63 == 0 || v.exponent <= scaling_reach || v.exponent >= 32766 - scaling_reach) {
    // Unnormal, zero, or near the ends of the range: each product rounded and brought into range.
    for (int g = 0; g < 3; ++g) {
      if (digits[g] != 0) v = multiply(v, powers[g][digits[g]]);
    }
    return v;
  }
  // The powers are positive, so the sign stays; the exponents add up in an int.
  std::uint64_t significand = v.significand;
  int exponent = v.exponent;
  for (int g = 0; g < 3; ++g) {
    if (digits[g] == 0) continue;
    const Extended& power = powers[g][digits[g]];
    const SignificandProduct p = multiply_significands(significand, power.significand);
    significand = p.significand;
    exponent += power.exponent - Extended::bias + p.exponent_step;
  }
  return Extended{v.negative, static_cast<std::uint16_t>(exponent), significand};
}

}  // namespace tivora
