#pragma once
// The US keyboard layout: which key types an ASCII character, and whether with Shift (as the
// keyboard table says).

#include <cstdint>
#include <optional>

namespace tivora {

struct UsLayoutKey {
  std::uint8_t key = 0;  // make code
  bool shifted = false;
};

// The key of a printable ASCII character (0x20..0x7E); empty for any other code point.
std::optional<UsLayoutKey> us_layout_key(char32_t character);

}  // namespace tivora
