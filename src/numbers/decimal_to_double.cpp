#include "numbers/decimal_to_double.hpp"

#include <algorithm>
#include <array>
#include <cstddef>

#include "numbers/scale_by_power_of_ten.hpp"

namespace tivora {

namespace {

constexpr int significand_digits = 18;  // M filled to 10^17 <= M < 10^18
// Limits of the scale k = q - fill. With 10^17 <= M < 10^18, M * 10^314 >= 10^331 is beyond every
// double and M * 10^-346 < 10^-328 is below half the smallest subnormal, so every k beyond them
// gives the same result as the limit itself.
constexpr int lowest_scale = -346;
constexpr int highest_scale = 314;

constexpr std::array<std::uint64_t, significand_digits> fill_factors = [] {
  std::array<std::uint64_t, significand_digits> table{};
  std::uint64_t p = 1;
  for (auto& entry : table) {
    entry = p;
    p *= 10;
  }
  return table;
}();

}  // namespace

DoubleRounding scaled_decimal_to_double(std::uint64_t significand, int digits, int exponent, bool negative) {
  const int fill = significand_digits - digits;  // 0..17: M has a digit
  // The sign goes into the Extended value and through the scaling, which keeps it, rather than
  // onto the result by a branch: either sign is as likely.
  Extended m = Extended::from_uint64(significand * fill_factors[static_cast<std::size_t>(fill)]);
  m.negative = negative;
  const int k = std::clamp(exponent - fill, lowest_scale, highest_scale);
  return to_double(scale_by_power_of_ten(m, k));
}

}  // namespace tivora
