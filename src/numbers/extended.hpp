#pragma once
// A portable model of the 80-bit extended format: sign, 15-bit exponent with bias 16383 and a
// 64-bit significand with an explicit leading bit. Every operation is correctly rounded to 64
// significand bits, to nearest with ties to even, so results are the same on every CPU.
// Results are exact while their biased exponent stays within 1 ... 32766; beyond it they saturate
// at the largest magnitude or become zero (extended.cpp tells the details).

#include <cstdint>

namespace tivora {

struct Extended {
  bool negative = false;
  std::uint16_t exponent = 0;     // biased; 0 together with significand 0 is zero
  std::uint64_t significand = 0;  // bit 63 set for every non-zero value

  static constexpr int bias = 16383;

  // Exact: every double, subnormals included, has an Extended value. Infinities and NaN are
  // outside the model (nothing in the program produces them).
  static Extended from_double(double value);
  // Exact for every 64-bit integer.
  static Extended from_uint64(std::uint64_t value);

  bool is_zero() const { return significand == 0; }
  friend constexpr bool operator==(const Extended&, const Extended&) = default;
};

Extended add(Extended a, Extended b);
Extended subtract(Extended a, Extended b);
Extended multiply(Extended a, Extended b);
// The divisor must not be zero; the formulas test for that before they divide. (A zero divisor
// gives the largest magnitude with the quotient's sign.)
Extended divide(Extended a, Extended b);

// Rounding to the nearest double, ties to even, with subnormals. `overflow` is set when the
// magnitude rounds beyond the largest double; `value` is then an infinity of the right sign.
struct DoubleRounding {
  double value = 0.0;
  bool overflow = false;
};
DoubleRounding to_double(Extended value);

// Ordering of magnitudes and values, exact.
int compare(Extended a, Extended b);  // -1, 0 or +1; +0 and -0 are equal

}  // namespace tivora
