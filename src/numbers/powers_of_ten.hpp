#pragma once
// The constants of decimal scaling: powers of ten 10^(c * 8^g) for g = 0, 1, 2 (c = 1..7, 1..7,
// 1..5) and their reciprocals, each the nearest Extended value, and the three constants of the
// digit step.

#include <array>
#include <cstddef>

#include "numbers/extended.hpp"

namespace tivora {

// Index of the power 10^(c * 8^g) in the tables below: g = 0 gives 0..6, g = 1 gives 7..13,
// g = 2 gives 14..18.
constexpr std::size_t power_index(int g, int c) { return static_cast<std::size_t>(g * 7 + (c - 1)); }

extern const std::array<Extended, 19> positive_powers_of_ten;  // 10^1 ... 10^320
extern const std::array<Extended, 19> negative_powers_of_ten;  // 10^-1 ... 10^-320

extern const Extended digit_bound;  // B = 1 - 922 * 2^-64
extern const Extended one_tenth;    // 0.1, nearest
extern const Extended digit_bias;   // R = 922 * 2^-64

}  // namespace tivora
