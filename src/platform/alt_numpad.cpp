#include "platform/alt_numpad.hpp"

#include <array>

namespace tivora {
namespace {

// The digit of each keypad key (not grey), by make code: 7 8 9 / 4 5 6 / 1 2 3 / 0.
struct KeypadDigit {
  std::uint8_t key;
  unsigned digit;
};

constexpr std::array<KeypadDigit, 10> keypad_digits{{
    {pc_key::home, 7}, {pc_key::up, 8}, {pc_key::page_up, 9},
    {pc_key::left, 4}, {pc_key::keypad_5, 5}, {pc_key::right, 6},
    {pc_key::end, 1}, {pc_key::down, 2}, {pc_key::page_down, 3},
    {pc_key::insert, 0},
}};

std::optional<unsigned> keypad_digit(const KeyEvent& event) {
  if (event.grey) return std::nullopt;
  for (const KeypadDigit& entry : keypad_digits) {
    if (entry.key == event.key) return entry.digit;
  }
  return std::nullopt;
}

}  // namespace

std::optional<KeyEvent> AltNumpad::follow(const KeyEvent& event) {
  if (event.key == pc_key::alt) {
    if (!event.release) return std::nullopt;  // Alt held down, or repeating
    const unsigned value = value_;
    value_ = 0;
    if (value == 0) return std::nullopt;
    return KeyEvent{static_cast<std::uint8_t>(value), 0, false, 0, false};
  }
  if (event.release) return std::nullopt;
  const auto digit = keypad_digit(event);
  if (digit && event.has(modifier::alt) && !event.has(modifier::ctrl)) {
    value_ = (value_ * 10 + *digit) % 256;  // the keyboard keeps the number in one byte
  } else {
    value_ = 0;
  }
  return std::nullopt;
}

}  // namespace tivora
