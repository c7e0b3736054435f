#pragma once
// The numeric keypad as the PC sees it, shared by the decoders of the terminals' key forms and by
// Alt with a number typed on the keypad: each key's make code and the character it types with
// Num Lock on.

#include <array>
#include <cstdint>
#include <optional>

#include "pc/pc_keys.hpp"

namespace tivora {

// A key that gives no character code (F-keys, lock and modifier keys, the keypad without Num
// Lock).
constexpr KeyId plain_key(std::uint8_t key, bool grey = false) { return {KeyKind::no_code, key, grey, 0}; }

struct KeypadRow {
  std::uint8_t key;  // make code
  bool grey;
  char typed;
};

// Row by row as the keys stand. The digit keys share their make codes with the cursor keys of
// the keypad they type without Num Lock; * is the old keyboard's Print Screen key, and / the grey
// twin of the main block's / key (0x35).
inline constexpr auto keypad_rows = std::to_array<KeypadRow>({
    {0x35, true, '/'},
    {pc_key::print_screen, false, '*'},
    {pc_key::keypad_minus, false, '-'},
    {pc_key::home, false, '7'},
    {pc_key::up, false, '8'},
    {pc_key::page_up, false, '9'},
    {pc_key::keypad_plus, false, '+'},
    {pc_key::left, false, '4'},
    {pc_key::keypad_5, false, '5'},
    {pc_key::right, false, '6'},
    {pc_key::end, false, '1'},
    {pc_key::down, false, '2'},
    {pc_key::page_down, false, '3'},
    {pc_key::insert, false, '0'},
    {pc_key::del, false, '.'},
    {pc_key::keypad_comma, false, ','},
    {pc_key::keypad_equals, false, '='},
});

// A key without a make code would give, with Alt or Ctrl, the Break's entry in the queue.
consteval bool every_keypad_key_has_a_make_code() {
  for (const KeypadRow& row : keypad_rows) {
    if (row.key == 0) return false;
  }
  return true;
}
static_assert(every_keypad_key_has_a_make_code());

// The keypad key that types `typed`, as a character key; a character no keypad key types does
// not compile.
consteval KeyId keypad_key(char typed) {
  for (const KeypadRow& row : keypad_rows) {
    if (row.typed == typed) return {KeyKind::character, row.key, row.grey, static_cast<char32_t>(typed)};
  }
  throw "no keypad key types this character";
}

// The digit of a keypad key (not grey) by its make code; empty for every other key.
constexpr std::optional<unsigned> keypad_digit(std::uint8_t key, bool grey) {
  if (grey) return std::nullopt;
  for (const KeypadRow& row : keypad_rows) {
    if (row.key == key && !row.grey && row.typed >= '0' && row.typed <= '9')
      return static_cast<unsigned>(row.typed - '0');
  }
  return std::nullopt;
}

}  // namespace tivora
