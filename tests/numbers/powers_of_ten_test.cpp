#include "numbers/powers_of_ten.hpp"

#include <gtest/gtest.h>

#include "exact_distance.hpp"

namespace tivora {
namespace {

using testing::BigUnsigned;

// Whether c is the nearest Extended value to num / den: within half a unit of it. A power of ten is
// never a midpoint nor the lower edge of a binade, so a normalised significand within half a unit
// is the nearest.
bool is_nearest(const Extended& c, const BigUnsigned& num, const BigUnsigned& den) {
  if (c.negative || (c.significand >> 63) == 0 || c.significand == std::uint64_t{1} << 63) return false;
  return testing::is_within_half_units(c, num, den, 1);
}

TEST(PowersOfTen, EachIsTheNearestValueOfItsPower) {
  const int c_limit[] = {7, 7, 5};
  int checked = 0;
  for (int g = 0; g < 3; ++g) {
    int eight_to_g = 1;
    for (int i = 0; i < g; ++i) eight_to_g *= 8;
    for (int c = 1; c <= c_limit[g]; ++c) {
      const int n = c * eight_to_g;
      const BigUnsigned power = BigUnsigned::power_of_ten(n);
      EXPECT_TRUE(is_nearest(positive_powers_of_ten[power_index(g, c)], power, 1)) << "10^" << n;
      EXPECT_TRUE(is_nearest(negative_powers_of_ten[power_index(g, c)], 1, power)) << "10^-" << n;
      checked += 2;
      Extended neighbour = positive_powers_of_ten[power_index(g, c)];
      neighbour.significand += 1;
      EXPECT_FALSE(is_nearest(neighbour, power, 1)) << "10^" << n << " + 1 unit";
      neighbour = negative_powers_of_ten[power_index(g, c)];
      neighbour.significand -= 1;
      EXPECT_FALSE(is_nearest(neighbour, 1, power)) << "10^-" << n << " - 1 unit";
    }
  }
  EXPECT_EQ(checked, 38);
}

TEST(PowersOfTen, ConstantsOfTheDigitStep) {
  EXPECT_TRUE(is_nearest(one_tenth, 1, 10));
  // R = 922 * 2^-64 exactly, and B = 1 - R exactly.
  const int q = digit_bias.exponent - Extended::bias - 63;  // R = significand * 2^q
  EXPECT_EQ(BigUnsigned(922).shifted_left(-64 - q), digit_bias.significand);
  EXPECT_EQ(add(digit_bound, digit_bias), Extended::from_uint64(1));
  EXPECT_EQ(digit_bound.exponent, Extended::bias - 1);  // B lies in [0.5, 1)
  // 922 units of 2^-64 is the largest such number below half a unit of the 16th digit, 2^63 / 10^16.
  EXPECT_TRUE(BigUnsigned(922).times(10'000'000'000'000'000) < BigUnsigned::power_of_two(63));
  EXPECT_TRUE(BigUnsigned::power_of_two(63) < BigUnsigned(923).times(10'000'000'000'000'000));
}

}  // namespace
}  // namespace tivora
