#pragma once
// The bits of a double and back. std::bit_cast is missing from some standard libraries the
// program is built with; the compilers' builtin underneath it is there in all of them.

#include <cstdint>

namespace tivora {

constexpr std::uint64_t bits_of(double value) { return __builtin_bit_cast(std::uint64_t, value); }
constexpr double double_from_bits(std::uint64_t bits) { return __builtin_bit_cast(double, bits); }

}  // namespace tivora
