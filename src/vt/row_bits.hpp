#pragma once
// A set of the columns 1..80 of one row, as two machine words, for finding the first member of a
// part of the row in a few instructions.

#include <bit>
#include <cstdint>

#include "console/text_screen.hpp"

namespace tivora {

class RowBits {
 public:
  static_assert(TextScreen::width <= 128);

  constexpr RowBits() = default;

  // The columns from..to (empty when to < from), clipped to the row.
  static constexpr RowBits span(int from, int to) {
    RowBits bits;
    if (from < 1) from = 1;
    if (to > TextScreen::width) to = TextScreen::width;
    if (to < from) return bits;
    bits.low_ = below(to) & ~below(from - 1);
    bits.high_ = below(to - 64) & ~below(from - 1 - 64);
    return bits;
  }

  constexpr bool empty() const { return (low_ | high_) == 0; }
  constexpr bool has(int column) const {
    const int bit = column - 1;
    return bit < 64 ? (low_ >> bit & 1) != 0 : (high_ >> (bit - 64) & 1) != 0;
  }
  constexpr void add(int column) {
    const int bit = column - 1;
    if (bit < 64) {
      low_ |= std::uint64_t{1} << bit;
    } else {
      high_ |= std::uint64_t{1} << (bit - 64);
    }
  }
  constexpr void remove(int column) {
    const int bit = column - 1;
    if (bit < 64) {
      low_ &= ~(std::uint64_t{1} << bit);
    } else {
      high_ &= ~(std::uint64_t{1} << (bit - 64));
    }
  }
  // The lowest column of the set, 0 when it is empty.
  constexpr int first() const {
    if (low_ != 0) return std::countr_zero(low_) + 1;
    if (high_ != 0) return std::countr_zero(high_) + 65;
    return 0;
  }
  // The set without its lowest column.
  constexpr RowBits without_first() const {
    RowBits rest = *this;
    if (rest.low_ != 0) {
      rest.low_ &= rest.low_ - 1;
    } else {
      rest.high_ &= rest.high_ - 1;
    }
    return rest;
  }

  friend constexpr RowBits operator&(RowBits a, RowBits b) { return {a.low_ & b.low_, a.high_ & b.high_}; }
  // The columns of `a` that are not in `b`.
  friend constexpr RowBits operator-(RowBits a, RowBits b) { return {a.low_ & ~b.low_, a.high_ & ~b.high_}; }

 private:
  constexpr RowBits(std::uint64_t low, std::uint64_t high) : low_(low), high_(high) {}

  // The lowest `bits` bits set, for any count.
  static constexpr std::uint64_t below(int bits) {
    if (bits <= 0) return 0;
    if (bits >= 64) return ~std::uint64_t{0};
    return (std::uint64_t{1} << bits) - 1;
  }

  std::uint64_t low_ = 0;   // columns 1..64
  std::uint64_t high_ = 0;  // columns 65..80
};

}  // namespace tivora
