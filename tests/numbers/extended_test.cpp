// Results of the extended format that every CPU must give alike, with or without an x87 unit to
// compare against, and what the model does outside the range it is exact in.

#include "numbers/extended.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>

namespace tivora {
namespace {

constexpr std::uint64_t top = std::uint64_t{1} << 63;

Extended d(double value) { return Extended::from_double(value); }
Extended power_of_two(int n) { return Extended{false, static_cast<std::uint16_t>(Extended::bias + n), top}; }
const Extended largest{false, 0x7FFE, ~std::uint64_t{0}};

TEST(Extended, ConversionsKeepEveryBit) {
  EXPECT_EQ(d(1.0), (Extended{false, 0x3FFF, top}));
  EXPECT_EQ(d(-0.0), (Extended{true, 0, 0}));
  EXPECT_EQ(d(0.1), (Extended{false, 0x3FFB, 0xCCCCCCCCCCCCD000}));
  // Subnormal doubles become normalised values.
  EXPECT_EQ(d(std::numeric_limits<double>::denorm_min()), power_of_two(-1074));
  EXPECT_EQ(d(0x0.8p-1022), power_of_two(-1023));
  EXPECT_EQ(Extended::from_uint64(~std::uint64_t{0}), (Extended{false, 0x403E, ~std::uint64_t{0}}));
  EXPECT_EQ(Extended::from_uint64(0), Extended{});
}

TEST(Extended, OperationsRoundToNearestEven) {
  const Extended one = d(1.0);
  const Extended one_and_a_unit{false, 0x3FFF, top | 1};
  const struct {
    Extended result;
    Extended expected;
  } cases[] = {
      {divide(one, d(3.0)), {false, 0x3FFD, 0xAAAAAAAAAAAAAAAB}},
      {multiply(d(0.1), d(0.1)), {false, 0x3FF8, 0xA3D70A3D70A3DC29}},
      {divide(d(1.0), d(10.0)), {false, 0x3FFB, 0xCCCCCCCCCCCCCCCD}},
      {add(one, power_of_two(-64)), one},                                      // a tie goes to the even
      {add(one_and_a_unit, power_of_two(-64)), {false, 0x3FFF, top | 2}},      // and up from an odd one
      {subtract(one, power_of_two(-65)), one},                                 // a tie below a power of two
      {subtract(one, power_of_two(-64)), {false, 0x3FFE, ~std::uint64_t{0}}},  // exact
      // Just past those ties the bit shifted out of the smaller operand decides: 1 + 2^-64 + 2^-127
      // lies above the midpoint, 1 - 2^-65 - 2^-128 below it.
      {add(one, {false, Extended::bias - 64, top | 1}), one_and_a_unit},
      {subtract(one, {false, Extended::bias - 65, top | 1}), {false, 0x3FFE, ~std::uint64_t{0}}},
      {add(Extended{false, 0x3FFF, ~std::uint64_t{0}}, power_of_two(-64)), d(2.0)},  // the carry out
      {multiply(d(3.0), d(-0.0)), Extended{true, 0, 0}},
      {add(d(5.5), d(-5.5)), Extended{false, 0, 0}},  // an exact zero sum is +0
      {add(d(-0.0), d(-0.0)), Extended{true, 0, 0}},
      {subtract(d(-0.0), d(0.0)), Extended{true, 0, 0}},
      {add(d(-0.0), d(0.0)), Extended{false, 0, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.result, c.expected);
}

TEST(Extended, RoundingToDouble) {
  const auto bits = [](Extended x) { return std::bit_cast<std::uint64_t>(to_double(x).value); };
  // The 53rd bit decides, ties to even.
  EXPECT_EQ(to_double({false, 0x3FFF, top | 0x400}).value, 1.0);
  EXPECT_EQ(to_double({false, 0x3FFF, top | 0xC00}).value, 1.0 + 0x1p-51);
  EXPECT_EQ(to_double({false, 0x3FFF, top | 0x401}).value, 1.0 + 0x1p-52);
  // Below the normal range: subnormals, the smallest normal reached by rounding, and zero.
  EXPECT_EQ(to_double(power_of_two(-1074)).value, std::numeric_limits<double>::denorm_min());
  EXPECT_EQ(to_double(power_of_two(-1075)).value, 0.0);  // half the smallest subnormal: to even
  EXPECT_EQ(to_double({false, static_cast<std::uint16_t>(Extended::bias - 1075), top | 1}).value,
            std::numeric_limits<double>::denorm_min());
  EXPECT_EQ(to_double({false, static_cast<std::uint16_t>(Extended::bias - 1023), ~std::uint64_t{0}}).value,
            std::numeric_limits<double>::min());
  EXPECT_EQ(bits(Extended{true, static_cast<std::uint16_t>(Extended::bias - 2000), top}),
            bits(Extended{true, 0, 0}));
  // Overflow: from the largest double plus half its last unit on.
  const Extended largest_double = d(std::numeric_limits<double>::max());
  const Extended half_unit = power_of_two(1023 - 53);
  EXPECT_FALSE(to_double(add(largest_double, multiply(half_unit, d(0.5)))).overflow);
  const DoubleRounding over = to_double(subtract(d(0.0), add(largest_double, half_unit)));
  EXPECT_TRUE(over.overflow);
  EXPECT_EQ(over.value, -std::numeric_limits<double>::infinity());
  EXPECT_TRUE(to_double(multiply(d(1e200), d(1e200))).overflow);
}

TEST(Extended, CompareOrdersValues) {
  EXPECT_EQ(compare(d(0.0), d(-0.0)), 0);
  EXPECT_EQ(compare(d(-1.0), d(0.0)), -1);
  EXPECT_EQ(compare(d(-1.0), d(-2.0)), 1);
  EXPECT_EQ(compare(d(0x1p-1074), d(0.0)), 1);
  EXPECT_EQ(compare(Extended{false, 0x3FFF, top | 1}, d(1.0)), 1);
  EXPECT_EQ(compare(d(2.0), d(1.5)), 1);
}

// Nothing in the program leaves the exponent range, but every bit pattern has a defined result.
TEST(Extended, OutsideTheExactRange) {
  EXPECT_EQ(multiply(largest, largest), largest);  // saturates
  EXPECT_EQ(multiply(Extended{true, 1, top}, Extended{false, 1, top}),
            (Extended{true, 0, 0}));  // flushes to zero
  EXPECT_EQ(divide(d(-7.0), d(0.0)), (Extended{true, 0x7FFE, ~std::uint64_t{0}}));
  EXPECT_EQ(divide(d(0.0), d(0.0)), largest);
  EXPECT_TRUE(to_double(divide(d(1.0), d(0.0))).overflow);
  // A significand without its leading bit is read by its value, exponent 0 as the denormal scale.
  EXPECT_EQ(multiply(Extended{false, 0x3FFF, 1}, d(1.0)), power_of_two(-63));
  EXPECT_EQ(add(Extended{false, 0, top}, d(0.0)), (Extended{false, 1, top}));
  EXPECT_EQ(compare(Extended{false, 0x4000, 0x4000000000000000}, d(1.0)), 0);
  // Infinity and NaN come in as 2^16384 and go back out as an overflow.
  EXPECT_TRUE(to_double(d(std::numeric_limits<double>::infinity())).overflow);
  EXPECT_TRUE(to_double(d(std::numeric_limits<double>::quiet_NaN())).overflow);
}

}  // namespace
}  // namespace tivora
