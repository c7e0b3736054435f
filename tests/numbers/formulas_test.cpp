/*
 * Pins down the seven arithmetic formulas in their exact results, their printed texts, the error
 * numbers they raise and the place those errors name. The result and fault tables run through one
 * two-operand function pointer type, so a single loop covers conversions, powers and binary
 * operations alike. A fault arrives as a thrown RunError, which small helpers turn into an
 * optional that is empty when the formula returned normally. The remaining tests call the formulas
 * directly, the last one with a large random sample.
 */
#include "numbers/formulas.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string_view>
#include <utility>

#include "common/run_error.hpp"
#include "numbers/format_number.hpp"

namespace tivora {
namespace {

using Formula = double (*)(double, double);

// The seven formulas with the two-operand shape of a table row.
const Formula celsius = [](double f, double) { return fahrenheit_to_celsius(f); };
// The wrapper drops its second operand, so rows for it carry 0 there. The formulas also take a
// trailing Where argument, which a Formula pointer has no room for; it is left to its default
// here, so the tables can check error numbers but not places.
const Formula squared = [](double x, double) { return square(x); };
const Formula cubed = [](double x, double) { return cube(x); };
const Formula added = [](double x, double y) { return sum(x, y); };
const Formula subtracted = [](double x, double y) { return difference(x, y); };
const Formula multiplied = [](double x, double y) { return product(x, y); };
const Formula divided = [](double x, double y) { return quotient(x, y); };

// Only RunError is caught; an exception of another type escapes and fails the running test.
std::optional<int> error_of(Formula formula, double x, double y) {
  try {
    (void)formula(x, y);
  } catch (const RunError& e) {
    return e.number();
  }
  return std::nullopt;
}

struct Result {
  const char* name;
  Formula formula;
  double x, y;
  double expected;
};

TEST(Formulas, Results) {
  // Worked example for the subnormal rows: 2^-1000 * 1.5 * 2^-75 is 0.75 * 2^-1074, nearer to
  // 2^-1074 than to 0. With 2^-75 the product is exactly half of 2^-1074, a tie that goes to the
  // even 0.
  const Result cases[] = {
      {"212 F", celsius, 212, 0, 100},
      {"98.6 F", celsius, 98.6, 0, 36.99999999999999},
      {"100 F", celsius, 100, 0, 37.77777777777778},
      {"0 F", celsius, 0, 0, -17.77777777777778},
      {"451 F", celsius, 451, 0, 232.77777777777777},
      {"-459.67 F", celsius, -459.67, 0, -273.15},
      {"12 squared", squared, 12, 0, 144},
      {"1.1 squared", squared, 1.1, 0, 1.2100000000000002},
      {"1e103 squared", squared, 1e103, 0, 1e206},
      {"-2 cubed", cubed, -2, 0, -8},
      {"1e-110 cubed", cubed, 1e-110, 0, 0},  // the cube underflows to 0, no error
      {"2 + 3", added, 2, 3, 5},
      {"0.1 + 0.2", added, 0.1, 0.2, 0.30000000000000004},
      {"4 - 10", subtracted, 4, 10, -6},
      {"1 - 0.9", subtracted, 1, 0.9, 0.09999999999999998},
      {"123456789 * 987654321", multiplied, 123456789, 987654321, 121932631112635269.0},
      {"1e-200 * 1e-200", multiplied, 1e-200, 1e-200, 0},
      {"1 / 4", divided, 1, 4, 0.25},
      {"-1 / 3", divided, -1, 3, -1.0 / 3},
      {"0 / 5", divided, 0, 5, 0},
      // The largest double plus a quarter of its last unit still rounds to the largest double.
      {"max + quarter unit", added, DBL_MAX, 0x1p969, DBL_MAX},
      // A result below the normal range is the nearest subnormal, ties to even.
      {"three quarters of the least subnormal", multiplied, 0x1p-1000, 0x1.8p-75, DBL_TRUE_MIN},
      {"half the least subnormal", multiplied, 0x1p-1000, 0x1p-75, 0},
      // Rounded twice, first to 64 bits (the exact half that remains goes to even), then to a
      // double: 1 + 2^-53 + 2^-105 becomes 1, where a single rounding would give 1 + 2^-52.
      {"two roundings", added, 1.0, 0x1.0000000000001p-53, 1.0},
  };
  for (const Result& c : cases) {
    double value = 0;
    ASSERT_NO_THROW(value = c.formula(c.x, c.y)) << c.name;
    // The comparison is exact, with no tolerance, because the last bit is what these rows test. It
    // does not tell -0 from +0.
    EXPECT_EQ(value, c.expected) << c.name;
  }
}

// The results as the result lines show them.
TEST(Formulas, PrintedResults) {
  // The texts are shorter than the doubles: 1.1 * 1.1 is 1.2100000000000002 but prints as 1.21.
  // The leading blank stands in the sign position.
  const std::pair<double, std::string_view> cases[] = {
      {fahrenheit_to_celsius(212), " 100"},
      {fahrenheit_to_celsius(98.6), " 36.99999999999999"},
      {fahrenheit_to_celsius(-459.67), "-273.15"},
      {square(12), " 144"},
      {cube(1e-110), " 0"},
      {sum(2, 3), " 5"},
      {difference(4, 10), "-6"},
      {product(1.1, 1.1), " 1.21"},
      {quotient(1, 4), " .25"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(format_number(value).view(), text) << value;
}

struct Fault {
  const char* name;
  Formula formula;
  double x, y;
  int error;
};

TEST(Formulas, Faults) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  // The last unit of the largest double is 2^971, so adding 2^970 lands on a tie; its significand
  // is odd, the tie goes up to 2^1024 and that overflows. For 1e103 the square 1e206 still fits,
  // but the cube 1e309 does not.
  const Fault cases[] = {
      {"7 / 0", divided, 7, 0, error::division_by_zero},
      {"-7 / -0", divided, -7, -0.0, error::division_by_zero},
      {"subnormal / 0", divided, DBL_TRUE_MIN, 0, error::division_by_zero},
      {"0 / 0", divided, 0, 0, error::overflow},  // the invalid operation comes first
      {"-0 / 0", divided, -0.0, 0, error::overflow},
      {"1e200 squared", squared, 1e200, 0, error::overflow},
      {"-1e200 squared", squared, -1e200, 0, error::overflow},
      {"1e103 cubed", cubed, 1e103, 0, error::overflow},  // only the cube leaves the double range
      {"1e308 + 1e308", added, 1e308, 1e308, error::overflow},
      {"max + half unit", added, DBL_MAX, 0x1p970, error::overflow},
      {"1e308 - -1e308", subtracted, 1e308, -1e308, error::overflow},
      {"1e200 * 1e200", multiplied, 1e200, 1e200, error::overflow},
      {"-1e200 * 1e200", multiplied, -1e200, 1e200, error::overflow},
      {"1e300 / 1e-100", divided, 1e300, 1e-100, error::overflow},
      {"infinite operand", added, inf, 1, error::overflow},
      {"not-a-number / 0", divided, nan, 0, error::overflow},
  };
  // A formula that returns instead of throwing gives an empty optional, which equals no error
  // number, so the row fails.
  for (const Fault& c : cases) EXPECT_EQ(error_of(c.formula, c.x, c.y), c.error) << c.name;
}

TEST(Formulas, AFaultNamesTheCallersPlace) {
  // Taken on a line of its own, apart from the calls below, so a formula that named its own call
  // line instead of the place passed in would not match.
  const Where where = Where::current();
  const auto address_of_fault = [](auto compute) -> std::optional<CodeAddress> {
    try {
      (void)compute();
    } catch (const RunError& e) {
      return e.address();
    }
    return std::nullopt;
  };
  EXPECT_EQ(address_of_fault([&] { return quotient(7, 0, where); }), code_address_of(where));
  // 0 / 0 raises overflow and 7 / 0 division by zero, so both errors of quotient are checked for
  // their place.
  EXPECT_EQ(address_of_fault([&] { return quotient(0, 0, where); }), code_address_of(where));
  EXPECT_EQ(address_of_fault([&] { return square(1e200, where); }), code_address_of(where));
  EXPECT_EQ(address_of_fault([&] { return cube(1e103, where); }), code_address_of(where));
  EXPECT_EQ(address_of_fault([&] { return sum(1e308, 1e308, where); }), code_address_of(where));
  EXPECT_EQ(address_of_fault([&] { return difference(1e308, -1e308, where); }), code_address_of(where));
  EXPECT_EQ(address_of_fault([&] { return product(1e200, 1e200, where); }), code_address_of(where));

  // Without an explicit place the call itself is named.
  const auto call = [] { return quotient(7, 0); };
  const unsigned line = __LINE__ - 1;  // the line of the call, just above
  // The expected line is computed as __LINE__ - 1, so the declaration of line must stay directly
  // beneath that of call; anything inserted between them breaks this check.
  EXPECT_EQ(address_of_fault(call), code_address_at(__FILE__, line));
}

// Any double gives a Celsius value within the double range.
TEST(Formulas, FahrenheitToCelsiusNeverFails) {
  // The fixed seed gives the same inputs on every run, so a failure can be repeated.
  std::mt19937_64 random(1);
  for (int i = 0; i < 100000; ++i) {
    std::uint64_t bits = random();
    // Bit 62 is the top exponent bit: flipping it turns the exponent 0x7FF into 0x3FF, a finite
    // value of magnitude 1 to 2, with sign and fraction kept.
    if (((bits >> 52) & 0x7FF) == 0x7FF) bits ^= std::uint64_t{1} << 62;  // no infinity or NaN
    const double f = std::bit_cast<double>(bits);
    double c = 0;
    ASSERT_NO_THROW(c = fahrenheit_to_celsius(f)) << f;
    ASSERT_TRUE(std::isfinite(c)) << f;
  }
  for (double f : {DBL_MAX, -DBL_MAX, DBL_TRUE_MIN, -DBL_TRUE_MIN, 0.0, -0.0, 32.0}) {
    EXPECT_TRUE(std::isfinite(fahrenheit_to_celsius(f))) << f;
  }
  EXPECT_EQ(fahrenheit_to_celsius(32.0), 0.0);
}

}  // namespace
}  // namespace tivora
