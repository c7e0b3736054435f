// The software extended format against the x87 unit, bit for bit: each operation of the model must
// give exactly the 80-bit result of the hardware (64-bit precision control, round to nearest, the
// Linux default), and every rounding to double must equal the hardware's single rounding.

#include "numbers/extended.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "support/split_mix64.hpp"

namespace tivora {
namespace {

#if defined(__x86_64__)

Extended from_hardware(long double x) {
  std::uint64_t significand = 0;
  std::uint16_t sign_and_exponent = 0;
  std::memcpy(&significand, &x, 8);
  std::memcpy(&sign_and_exponent, reinterpret_cast<const char*>(&x) + 8, 2);
  return Extended{(sign_and_exponent >> 15) != 0, static_cast<std::uint16_t>(sign_and_exponent & 0x7FFF),
                  significand};
}

long double to_hardware(Extended x) {
  long double result = 0;
  const auto sign_and_exponent = static_cast<std::uint16_t>((x.negative ? 0x8000 : 0) | x.exponent);
  std::memcpy(&result, &x.significand, 8);
  std::memcpy(reinterpret_cast<char*>(&result) + 8, &sign_and_exponent, 2);
  return result;
}

std::string describe(Extended x) {
  char text[48];
  std::snprintf(text, sizeof text, "%c%04X:%016llX", x.negative ? '-' : '+', unsigned{x.exponent},
                static_cast<unsigned long long>(x.significand));
  return text;
}

const double edge_doubles[] = {
    0.0,
    std::numeric_limits<double>::denorm_min(),
    std::numeric_limits<double>::min() - std::numeric_limits<double>::denorm_min(),  // largest subnormal
    std::numeric_limits<double>::min(),
    std::numeric_limits<double>::max(),
    1.0,
    0.5,
    1.0 - 0x1p-53,
    2.0 - 0x1p-52,
    1.0 + 0x1p-52,
    0x1p-1000,
    0x1p+1000,
    0x1.FFFFFFFFFFFFFp-1030,  // a subnormal with many bits
    0x1p-537,                 // its square is the smallest subnormal, doubled
    0x1.6A09E667F3BCDp+511,   // near the square root of the largest double
    3.0,
    10.0,
    0.1,
    1.8,
    32.0,
};

double random_double(SplitMix64& rng) {
  switch (rng.below(5)) {
    case 0: {  // any finite bit pattern: every magnitude, subnormals included
      std::uint64_t bits = rng.next();
      if (((bits >> 52) & 0x7FF) == 0x7FF) bits &= ~(std::uint64_t{1} << 62);
      return std::bit_cast<double>(bits);
    }
    case 1: {
      const double edge = edge_doubles[rng.below(std::size(edge_doubles))];
      return rng.below(2) ? -edge : edge;
    }
    case 2: {  // integers of up to 27 bits: their products are ties of the rounding to double
      const auto value = static_cast<double>(rng.next() >> (37 + rng.below(20)));
      return rng.below(2) ? -value : value;
    }
    case 3: {  // moderate magnitudes, where sums and differences share bits
      const std::uint64_t fraction = rng.next() >> 12;
      const std::uint64_t field = 1023 - 40 + static_cast<std::uint64_t>(rng.below(80));
      return std::bit_cast<double>((rng.next() & (std::uint64_t{1} << 63)) | (field << 52) | fraction);
    }
    default: {  // significands full of ones, or a single bit
      const std::uint64_t fraction = rng.below(2) ? (std::uint64_t{1} << 52) - 1 - (rng.next() & 7) : 0;
      const std::uint64_t field = 1 + static_cast<std::uint64_t>(rng.below(2046));
      return std::bit_cast<double>((rng.next() & (std::uint64_t{1} << 63)) | (field << 52) | fraction);
    }
  }
}

// A second operand placed against the first: a few bits at every distance below it (exact ties and
// sticky bits of the sum), the exact negation, or a neighbour (cancellation).
double companion(double a, SplitMix64& rng) {
  if (a == 0) return random_double(rng);
  const double sign = rng.below(2) ? -1.0 : 1.0;
  switch (rng.below(4)) {
    case 0: return -a;
    case 1: return sign * std::nextafter(a, rng.below(2) ? 0.0 : std::numeric_limits<double>::max());
    default: {
      const int distance = rng.below(140);
      const auto bits = static_cast<double>(1 + 2 * rng.below(8));
      return sign * std::ldexp(bits, std::ilogb(a) - 3 - distance);
    }
  }
}

// An extended value with all 64 significand bits in use, as the products and quotients of the
// formulas and the constants of decimal scaling are. Now and then its low bits form an exact half
// at a random position, so that the rounding to double meets ties at every shift, subnormal or not.
Extended random_extended(SplitMix64& rng, int exponent_spread) {
  Extended x;
  x.negative = rng.below(2) != 0;
  x.exponent =
      static_cast<std::uint16_t>(Extended::bias - exponent_spread + rng.below(2 * exponent_spread + 1));
  x.significand = rng.next() | (std::uint64_t{1} << 63);
  switch (rng.below(4)) {
    case 0: {
      const int low = 1 + rng.below(63);
      x.significand = (x.significand & ~((std::uint64_t{1} << low) - 1)) | (std::uint64_t{1} << (low - 1));
      break;
    }
    case 1:
      x.significand |= (std::uint64_t{1} << rng.below(64)) - 1;  // a run of ones: carries
      break;
    default: break;
  }
  return x;
}

// A second extended operand at every distance below the first, with a significand that is a single
// leading bit over a few low bits: at distances around 64 those low bits are the ones the aligned
// sum loses, and they decide whether an apparent tie rounds up.
Extended extended_companion(Extended a, SplitMix64& rng) {
  Extended b = random_extended(rng, 0);
  b.exponent = static_cast<std::uint16_t>(a.exponent - rng.below(140));
  if (rng.below(2)) b.significand = (std::uint64_t{1} << 63) | (rng.next() >> (56 + rng.below(8)));
  return b;
}

// Counts disagreements and keeps the first for the failure message.
struct Mismatches {
  long count = 0;
  std::string first;

  void check(const char* what, Extended a, Extended b, Extended model, long double hardware) {
    const Extended expected = from_hardware(hardware);
    if (model == expected) {
      check_rounding(what, model, hardware);
      return;
    }
    note(std::string(what) + " of " + describe(a) + " and " + describe(b) + ": " + describe(model) +
         ", hardware " + describe(expected));
  }

  void check_rounding(const char* what, Extended value, long double hardware) {
    const double expected = static_cast<double>(hardware);
    const DoubleRounding rounded = to_double(value);
    const bool overflow = std::isinf(expected);
    if (std::bit_cast<std::uint64_t>(rounded.value) == std::bit_cast<std::uint64_t>(expected) &&
        rounded.overflow == overflow) {
      return;
    }
    char text[64];
    std::snprintf(text, sizeof text, ": %a (overflow %d), hardware %a", rounded.value, rounded.overflow,
                  expected);
    note(std::string("to_double of ") + what + " result " + describe(value) + text);
  }

  void note(std::string message) {
    if (count++ == 0) first = std::move(message);
  }
};

void check_operations(Mismatches& mismatches, Extended a, Extended b) {
  const long double x = to_hardware(a);
  const long double y = to_hardware(b);
  mismatches.check("add", a, b, add(a, b), x + y);
  mismatches.check("subtract", a, b, subtract(a, b), x - y);
  mismatches.check("multiply", a, b, multiply(a, b), x * y);
  if (!b.is_zero()) mismatches.check("divide", a, b, divide(a, b), x / y);
  const int expected_order = x < y ? -1 : (x > y ? 1 : 0);
  if (compare(a, b) != expected_order) {
    mismatches.note("compare of " + describe(a) + " and " + describe(b));
  }
}

TEST(ExtendedAgainstHardware, ConversionsAreExact) {
  Mismatches mismatches;
  SplitMix64 rng{1};
  for (int i = 0; i < 1'000'000; ++i) {
    const double d = i < 2 * static_cast<int>(std::size(edge_doubles))
                         ? (i % 2 ? -1.0 : 1.0) * edge_doubles[i / 2]
                         : random_double(rng);
    const Extended model = Extended::from_double(d);
    mismatches.check("from_double", model, model, model, static_cast<long double>(d));
    const std::uint64_t n = rng.next() >> rng.below(64);
    const Extended integer = Extended::from_uint64(n);
    mismatches.check("from_uint64", integer, integer, integer, static_cast<long double>(n));
  }
  EXPECT_EQ(mismatches.count, 0) << mismatches.first;
}

TEST(ExtendedAgainstHardware, OperationsOnDoubles) {
  Mismatches mismatches;
  for (double a : edge_doubles) {
    for (double b : edge_doubles) {
      for (int signs = 0; signs < 4; ++signs) {
        check_operations(mismatches, Extended::from_double(signs & 1 ? -a : a),
                         Extended::from_double(signs & 2 ? -b : b));
      }
    }
  }
  SplitMix64 rng{2};
  for (int i = 0; i < 6'000'000; ++i) {
    const double a = random_double(rng);
    const double b = rng.below(3) == 0 ? companion(a, rng) : random_double(rng);
    check_operations(mismatches, Extended::from_double(a), Extended::from_double(b));
  }
  EXPECT_EQ(mismatches.count, 0) << mismatches.first;
}

TEST(ExtendedAgainstHardware, OperationsOnExtendedResults) {
  Mismatches mismatches;
  SplitMix64 rng{3};
  for (int i = 0; i < 2'000'000; ++i) {
    // The cube: an extended square times the double again.
    const double x = random_double(rng);
    const Extended square = multiply(Extended::from_double(x), Extended::from_double(x));
    check_operations(mismatches, square, Extended::from_double(x));
    check_operations(mismatches, random_extended(rng, 3300), Extended::from_double(random_double(rng)));
  }
  for (int i = 0; i < 1'000'000; ++i) {
    // Scaling: extended values times extended constants, over the whole range of doubles.
    check_operations(mismatches, random_extended(rng, 1100), random_extended(rng, 1100));
    const Extended a = random_extended(rng, 1100);
    check_operations(mismatches, a, extended_companion(a, rng));
  }
  EXPECT_EQ(mismatches.count, 0) << mismatches.first;
}

TEST(ExtendedAgainstHardware, RoundingToDoubleAtEveryMagnitude) {
  Mismatches mismatches;
  SplitMix64 rng{4};
  for (int i = 0; i < 2'000'000; ++i) {
    const Extended value = random_extended(rng, 1150);  // beyond the double range at both ends
    mismatches.check_rounding("a", value, to_hardware(value));
  }
  EXPECT_EQ(mismatches.count, 0) << mismatches.first;
}

#else

TEST(ExtendedAgainstHardware, NeedsTheX87Unit) { GTEST_SKIP() << "no 80-bit hardware to compare with"; }

#endif

}  // namespace
}  // namespace tivora
