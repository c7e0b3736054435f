#pragma once
// Every power of ten a decimal field can scale a non-zero 18-digit significand to a normal double
// with, each as the nearest 64-bit value: 10^q = significand * 2^(power_of_ten_exponent(q) - 63).

#include <array>
#include <cstdint>

namespace tivora {

constexpr int lowest_nearest_power = -326;  // 10^17 * 10^-326 is below the smallest normal double
constexpr int highest_nearest_power = 308;  // 10^309 is beyond the largest

extern const std::array<std::uint64_t, highest_nearest_power - lowest_nearest_power + 1>
    nearest_power_of_ten_significands;

// floor(q * log2(10)), exact for |q| up to 1500: 217706 / 2^16 is log2(10) to within 10^-6.
constexpr int power_of_ten_exponent(int q) { return (q * 217706) >> 16; }

inline std::uint64_t nearest_power_of_ten_significand(int q) {
  return nearest_power_of_ten_significands[static_cast<unsigned>(q - lowest_nearest_power)];
}

}  // namespace tivora
