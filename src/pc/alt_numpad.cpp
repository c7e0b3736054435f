#include "pc/alt_numpad.hpp"

#include "pc/keypad_keys.hpp"

namespace tivora {

std::optional<KeyEvent> AltNumpad::follow(const KeyEvent& event) {
  if (event.key == pc_key::alt) {
    if (!event.release) return std::nullopt;  // Alt held down, or repeating
    const unsigned value = value_;
    value_ = 0;
    if (value == 0) return std::nullopt;
    return KeyEvent{static_cast<std::uint8_t>(value), 0, false, 0, false};
  }
  if (event.release) return std::nullopt;
  const auto digit = keypad_digit(event.key, event.grey);
  if (digit && event.has(modifier::alt) && !event.has(modifier::ctrl)) {
    value_ = (value_ * 10 + *digit) % 256;  // the keyboard keeps the number in one byte
  } else {
    value_ = 0;
  }
  return std::nullopt;
}

}  // namespace tivora
