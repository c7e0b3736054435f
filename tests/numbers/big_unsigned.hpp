/*
 * Numbers are held as 32-bit limbs, and each operation builds a new value limb by limb, passing a
 * carry or borrow upwards in a wider integer. Results end with trim(), which drops zero limbs at
 * the top, so every value has one representation and zero is the empty vector. Ordering, equality
 * and bit_length() rely on that form.
 */
#pragma once
// Exact non-negative integers of any size, just enough to check decimal and binary values against
// each other: products, powers of two and ten, shifts, sums, differences, ordering.

#include <algorithm>
#include <cstdint>
#include <vector>

namespace tivora::testing {

class BigUnsigned {
 public:
  BigUnsigned(std::uint64_t value = 0) {  // NOLINT: a number converts implicitly
    for (; value != 0; value >>= 32) limbs_.push_back(static_cast<std::uint32_t>(value));
  }

  static BigUnsigned power_of_ten(int n) { return BigUnsigned(1).times_power_of_ten(n); }
  static BigUnsigned power_of_two(int n) { return BigUnsigned(1).shifted_left(n); }

  // A limb times a 64-bit factor takes up to 96 bits, hence the 128-bit carry. What remains after
  // the last limb may fill more than one further limb, so it is drained in a loop.
  BigUnsigned times(std::uint64_t factor) const {
    __extension__ typedef unsigned __int128 u128;
    BigUnsigned product;
    u128 carry = 0;
    for (std::uint32_t limb : limbs_) {
      carry += u128{limb} * factor;
      product.limbs_.push_back(static_cast<std::uint32_t>(carry));
      carry >>= 32;
    }
    for (; carry != 0; carry >>= 32) product.limbs_.push_back(static_cast<std::uint32_t>(carry));
    product.trim();
    return product;
  }

  friend BigUnsigned operator*(const BigUnsigned& a, const BigUnsigned& b) {
    BigUnsigned product;
    product.limbs_.assign(a.limbs_.size() + b.limbs_.size(), 0);
    for (std::size_t i = 0; i < a.limbs_.size(); ++i) {
      std::uint64_t carry = 0;
      for (std::size_t j = 0; j < b.limbs_.size(); ++j) {
        // This cannot overflow: (2^32 - 1)^2 plus an old limb and a carry of at most 2^32 - 1 each
        // is exactly 2^64 - 1.
        carry += std::uint64_t{a.limbs_[i]} * b.limbs_[j] + product.limbs_[i + j];
        product.limbs_[i + j] = static_cast<std::uint32_t>(carry);
        carry >>= 32;
      }
      product.limbs_[i + b.limbs_.size()] = static_cast<std::uint32_t>(carry);
    }
    product.trim();
    return product;
  }

  BigUnsigned times_power_of_ten(int n) const {
    BigUnsigned product = *this;
    // 10^19 is the largest power of ten that fits in 64 bits. For n = 45 two such products leave n
    // = 7, and the last factor is 10^7.
    for (; n >= 19; n -= 19) product = product.times(10'000'000'000'000'000'000u);
    std::uint64_t rest = 1;
    for (; n > 0; --n) rest *= 10;
    return product.times(rest);
  }

  BigUnsigned shifted_left(int bits) const {
    BigUnsigned result;
    result.limbs_.assign(static_cast<std::size_t>(bits / 32), 0);
    std::uint32_t carry = 0;
    const int shift = bits % 32;
    for (std::uint32_t limb : limbs_) {
      // A shift of 0 is kept apart because shifting a 32-bit limb right by 32 would be undefined.
      result.limbs_.push_back(shift == 0 ? limb : (limb << shift) | carry);
      carry = shift == 0 ? 0 : limb >> (32 - shift);
    }
    result.limbs_.push_back(carry);
    result.trim();
    return result;
  }

  // floor(value / 2^bits)
  BigUnsigned shifted_right(int bits) const {
    BigUnsigned result;
    const auto skipped = static_cast<std::size_t>(bits / 32);
    const int shift = bits % 32;
    for (std::size_t i = skipped; i < limbs_.size(); ++i) {
      // The limb above supplies the bits that move down; past the top limb() gives 0. Skipping all
      // limbs leaves zero.
      const std::uint64_t pair = (std::uint64_t{limb(i + 1)} << 32) | limbs_[i];
      result.limbs_.push_back(static_cast<std::uint32_t>(pair >> shift));
    }
    result.trim();
    return result;
  }

  // The number of binary digits, 0 for zero.
  int bit_length() const {
    if (limbs_.empty()) return 0;
    // The loop ends because the top limb is never zero. For 2^32 the limbs are 0 and 1, so top
    // falls to 1 and the result is 33.
    int top = 32;
    while ((limbs_.back() >> (top - 1)) == 0) --top;
    return static_cast<int>(32 * (limbs_.size() - 1)) + top;
  }

  // The lowest 64 bits.
  std::uint64_t low_64() const { return (std::uint64_t{limb(1)} << 32) | limb(0); }

  friend BigUnsigned operator+(const BigUnsigned& a, const BigUnsigned& b) {
    BigUnsigned sum;
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < std::max(a.limbs_.size(), b.limbs_.size()); ++i) {
      carry += std::uint64_t{a.limb(i)} + b.limb(i);
      sum.limbs_.push_back(static_cast<std::uint32_t>(carry));
      carry >>= 32;
    }
    sum.limbs_.push_back(static_cast<std::uint32_t>(carry));
    sum.trim();
    return sum;
  }

  // |a - b|
  friend BigUnsigned distance(const BigUnsigned& a, const BigUnsigned& b) {
    // Subtracting the smaller from the larger leaves no borrow after the last limb.
    const BigUnsigned& larger = a < b ? b : a;
    const BigUnsigned& smaller = a < b ? a : b;
    BigUnsigned difference;
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < larger.limbs_.size(); ++i) {
      std::int64_t limb = std::int64_t{larger.limb(i)} - smaller.limb(i) - borrow;
      borrow = limb < 0;
      // A negative limb takes 2^32 from the next one. For 2^32 - 1 the lowest limb is 0 - 1 = -1,
      // stored as 2^32 - 1, and the next is 1 - 0 - 1 = 0, which trim() removes.
      difference.limbs_.push_back(static_cast<std::uint32_t>(limb + (borrow << 32)));
    }
    difference.trim();
    return difference;
  }

  friend bool operator<(const BigUnsigned& a, const BigUnsigned& b) {
    // Without leading zero limbs, more limbs mean a larger value; equal lengths are compared from
    // the highest limb down.
    if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size();
    return std::lexicographical_compare(a.limbs_.rbegin(), a.limbs_.rend(), b.limbs_.rbegin(),
                                        b.limbs_.rend());
  }
  friend bool operator<=(const BigUnsigned& a, const BigUnsigned& b) { return !(b < a); }
  friend bool operator==(const BigUnsigned&, const BigUnsigned&) = default;

 private:
  std::uint32_t limb(std::size_t i) const { return i < limbs_.size() ? limbs_[i] : 0; }
  void trim() {
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
  }

  std::vector<std::uint32_t> limbs_;  // lowest first, no leading zero limb
};

}  // namespace tivora::testing
