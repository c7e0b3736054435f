#pragma once
// The numeric keypad as the PC sees it, read from the keyboard table: the key that types a
// character with Num Lock on, and the digit a key adds to a number typed with Alt.

#include <cstdint>
#include <optional>

#include "pc/keyboard_table.hpp"

namespace tivora {

// The keypad key that types `typed`, as a character key; a character no keypad key types does
// not compile.
consteval KeyId keypad_key(char typed) {
  for (const KeyboardKey& key : keyboard_keys) {
    if (key.keypad && key.us_plain == typed) return key_id(key, true);
  }
  throw "no keypad key types this character";
}

// The digit of a keypad key (not grey) by its make code; empty for every other key.
constexpr std::optional<unsigned> keypad_digit(std::uint8_t make_code, bool grey) {
  for (const KeyboardKey& key : keyboard_keys) {
    if (key.keypad && key.make_code == make_code && key.grey == grey && key.us_plain >= '0' &&
        key.us_plain <= '9')
      return static_cast<unsigned>(key.us_plain - '0');
  }
  return std::nullopt;
}

}  // namespace tivora
