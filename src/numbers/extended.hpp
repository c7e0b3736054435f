#pragma once
// A portable model of the 80-bit extended format: sign, 15-bit exponent with bias 16383 and a
// 64-bit significand with an explicit leading bit. Every operation is correctly rounded to 64
// significand bits, to nearest with ties to even, so results are the same on every CPU.
// Results are exact while their biased exponent stays within 1 ... 32766; beyond it they saturate
// at the largest magnitude or become zero (extended.cpp tells the details).

#include <bit>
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
  static Extended from_uint64(std::uint64_t value) {
    if (value == 0) return Extended{};
    const int shift = std::countl_zero(value);
    return Extended{false, static_cast<std::uint16_t>(bias + 63 - shift), value << shift};
  }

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

// The product of two significands with their leading bits set, rounded to 64 bits, nearest-even:
// the core of `multiply`, in line for the scaling by powers of ten. `exponent_step` is what the
// product adds to the sum of the operands' exponents, 0 or 1.
struct SignificandProduct {
  std::uint64_t significand;
  int exponent_step;
};

// The exact product lies in [2^126, 2^128). Shifted left by one when bit 127 is clear (a shift by
// the bit, not a branch on it: it is a coin toss), its upper half is the 64 bits kept. Adding half a
// unit less one, plus the lowest bit kept, carries into them exactly when nearest-even rounds up.
// The sum passes 2^128 only when the kept bits are all ones and round up, to 2^64: the leading bit
// alone, one place higher, a rare case.
inline SignificandProduct multiply_significands(std::uint64_t a, std::uint64_t b) {
  __extension__ typedef unsigned __int128 u128;
  constexpr std::uint64_t half = std::uint64_t{1} << 63;
  const u128 product = u128{a} * b;
  const auto top = static_cast<std::uint64_t>(product >> 127);
  const u128 aligned = product << (top ^ 1);
  const auto kept = static_cast<std::uint64_t>(aligned >> 64);
  const auto rounded = static_cast<std::uint64_t>((aligned + (half - 1 + (kept & 1))) >> 64);
  if (rounded == 0) return {half, 1};
  return {rounded, static_cast<int>(top)};
}

}  // namespace tivora
