#include "numbers/scale_by_power_of_ten.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "exact_distance.hpp"
#include "numbers/powers_of_ten.hpp"

namespace tivora {
namespace {

using testing::BigUnsigned;

struct Factor {
  int g;
  int c;
};

TEST(ScaleByPowerOfTen, OneRoundedProductPerOctalDigitLowestFirst) {
  const struct {
    int k;
    std::vector<Factor> factors;  // in the order of multiplication
  } cases[] = {
      {-16, {{1, 2}}},                   // octal 20
      {19, {{0, 3}, {1, 2}}},            // octal 23
      {324, {{0, 4}, {2, 5}}},           // octal 504
      {383, {{0, 7}, {1, 7}, {2, 5}}},   // octal 577, the end of the table
      {-346, {{0, 2}, {1, 3}, {2, 5}}},  // octal 532
      {-1, {{0, 1}}},
  };
  const Extended v = Extended::from_double(-1.2345678901234567e-30);
  for (const auto& c : cases) {
    Extended expected = v;
    for (const Factor& f : c.factors) {
      const auto& table = c.k < 0 ? negative_powers_of_ten : positive_powers_of_ten;
      expected = multiply(expected, table[power_index(f.g, f.c)]);
    }
    EXPECT_EQ(scale_by_power_of_ten(v, c.k), expected) << c.k;
  }
}

TEST(ScaleByPowerOfTen, ZeroLeavesTheValueAsItIs) {
  const Extended unnormal{true, 0x4000, 0x1234};
  EXPECT_EQ(scale_by_power_of_ten(unnormal, 0), unnormal);
}

// From 1, the first product is the constant itself; two more constants and two roundings follow,
// each within 2^-64 of the value, so every power comes out within 5 units of the exact power. The
// powers up to 10^19 are exact.
TEST(ScaleByPowerOfTen, PowersComeOutWithinFiveUnits) {
  std::uint64_t exact_integer = 1;
  for (int k = -383; k <= 383; ++k) {
    const Extended power = scale_by_power_of_ten(Extended::from_uint64(1), k);
    const BigUnsigned exact = BigUnsigned::power_of_ten(k < 0 ? -k : k);
    const bool close = k < 0 ? testing::is_within_half_units(power, 1, exact, 10)
                             : testing::is_within_half_units(power, exact, 1, 10);
    EXPECT_TRUE(close) << k;
    if (k >= 0 && k <= 19) {
      EXPECT_EQ(power, Extended::from_uint64(exact_integer)) << k;
      if (k < 19) exact_integer *= 10;
    }
  }
}

}  // namespace
}  // namespace tivora
