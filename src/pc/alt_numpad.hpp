#pragma once
// Alt with a number typed on the keypad: the PC keyboard turns the digits typed on the keypad
// while Alt is held into one character code, given when Alt is released.

#include <cstdint>
#include <optional>

#include "console/key_event.hpp"

namespace tivora {

class AltNumpad {
 public:
  // Follows every event in order; gives the composed press after the Alt release that ends a
  // number (the number modulo 256; nothing for 0).
  std::optional<KeyEvent> follow(const KeyEvent& event);

 private:
  unsigned value_ = 0;  // the number typed so far
};

}  // namespace tivora
