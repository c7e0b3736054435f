#pragma once

#include <array>
#include <cstdint>

namespace tivora {

// The 16-digit decimal form of a double: |x| = 0.d1 d2 ... dn * 10^point_position.
struct DecimalDigits {
  bool negative = false;  // never set for zero
  // d1 ... dn in the first `count` bytes, '0'..'9'; d1 and dn are not '0' except for zero ("0").
  // The bytes after them are slack (the dropped zeros, then NULs), so that a run of 16 bytes may
  // be copied from any digit on.
  std::array<char, 32> digits{};
  std::uint8_t count = 1;  // n, 1..16
  int point_position = 0;  // p; 0 for zero
};

DecimalDigits decimal_digits(double value);

}  // namespace tivora
