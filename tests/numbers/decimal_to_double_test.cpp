#include "numbers/decimal_to_double.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <random>
#include <string>

#include "exact_distance.hpp"
#include "numbers/nearest_powers_of_ten.hpp"

namespace tivora {
namespace {

using testing::BigUnsigned;

int digit_count(std::uint64_t m) {
  int digits = 1;
  for (; m >= 10; m /= 10) ++digits;
  return digits;
}

TEST(NearestPowersOfTen, EachIsTheNearest64BitValueOfItsPower) {
  for (int q = lowest_nearest_power; q <= highest_nearest_power; ++q) {
    const Extended power{false, static_cast<std::uint16_t>(Extended::bias + power_of_ten_exponent(q)),
                         nearest_power_of_ten_significand(q)};
    ASSERT_NE(power.significand >> 63, 0u) << q;
    const BigUnsigned exact = BigUnsigned::power_of_ten(q < 0 ? -q : q);
    const bool nearest = q < 0 ? testing::is_within_half_units(power, 1, exact, 1)
                               : testing::is_within_half_units(power, exact, 1, 1);
    EXPECT_TRUE(nearest) << "10^" << q;
  }
}

// What the one product gives where it gives anything, compared with the scaling, bit for bit.
struct Comparison {
  int compared = 0;
  int declined = 0;

  void check(std::uint64_t m, int q, bool negative) {
    double fast = 0;
    if (!one_product_decimal_to_double(m, q, negative, fast)) {
      ++declined;
      return;
    }
    ++compared;
    const DoubleRounding scaled = scaled_decimal_to_double(m, digit_count(m), q, negative);
    ASSERT_FALSE(scaled.overflow) << m << "e" << q;
    ASSERT_EQ(bits_of(fast), bits_of(scaled.value)) << (negative ? "-" : "") << m << "e" << q;
  }
};

// Significands of 1 to 18 digits and every exponent the table covers, a little beyond it on both
// sides, where the results go subnormal or overflow: the product declines those.
TEST(OneProductDecimalToDouble, GivesTheScalingsBitsOnRandomFields) {
  std::mt19937_64 random(19);
  std::uniform_int_distribution<int> digits(1, 18);
  std::uniform_int_distribution<int> exponent(lowest_nearest_power - 20, highest_nearest_power + 20);
  Comparison c;
  for (int i = 0; i < 3'000'000; ++i) {
    std::uint64_t top = 1;
    for (int d = digits(random); d > 0; --d) top *= 10;
    const std::uint64_t m = random() % (top - 1) + 1;
    c.check(m, exponent(random), (random() & 1) != 0);
    if (::testing::Test::HasFatalFailure()) return;
  }
  // Outside the normal doubles and near midpoints it declines: some 1 in 128, and the ends.
  EXPECT_GT(c.compared, 2'700'000);
}

// Fields within a few units of the 18th digit of a midpoint between two doubles: the decimals
// nearest the midpoint are where the product declines, and those just beside it where it must
// still round the right way. The 18 digits of a midpoint are taken as the mean of those of the
// doubles on either side.
TEST(OneProductDecimalToDouble, GivesTheScalingsBitsBesideMidpoints) {
  std::mt19937_64 random(20);
  Comparison c;
  for (int i = 0; i < 400'000; ++i) {
    const double low = double_from_bits(random() % 0x7FE0000000000000 + 0x0010000000000000);
    const double high = double_from_bits(bits_of(low) + 1);
    char a[40];
    char b[40];
    const auto a_end = std::to_chars(a, a + sizeof a, low, std::chars_format::scientific, 17).ptr;
    const auto b_end = std::to_chars(b, b + sizeof b, high, std::chars_format::scientific, 17).ptr;
    const std::string a_text(a, a_end);
    const std::string b_text(b, b_end);
    const auto a_mark = a_text.find('e');
    const auto b_mark = b_text.find('e');
    if (a_text.substr(a_mark) != b_text.substr(b_mark)) continue;  // across a power of ten
    const auto digits_of = [](std::string text) {
      text.erase(1, 1);  // the point
      return std::stoull(text);
    };
    const std::uint64_t mid = (digits_of(a_text.substr(0, a_mark)) + digits_of(b_text.substr(0, b_mark))) / 2;
    const int q = std::stoi(a_text.substr(a_mark + 1)) - 17;
    for (std::uint64_t m = mid - 3; m <= mid + 3; ++m) c.check(m, q, (i & 1) != 0);
    if (::testing::Test::HasFatalFailure()) return;
  }
  EXPECT_GT(c.compared, 1'000'000);
  EXPECT_GT(c.declined, 10'000);
}

}  // namespace
}  // namespace tivora
