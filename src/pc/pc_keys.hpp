#pragma once
// The PC view of a key: which key it is, and the character code the PC keyboard gives for it
// with the modifiers held.

#include <cstdint>
#include <optional>

#include "console/key_event.hpp"

namespace tivora {

// How a key's character code follows from the modifiers, as the PC keyboard gives it.
enum class KeyKind : std::uint8_t {
  character,  // types `typed`; Ctrl gives the control code, Alt gives 0
  cursor,     // the grey cursor and editing block: 0xE0, with Alt 0
  no_code,    // F-keys, keypad 5, lock and modifier keys: 0
  enter,      // 13, with Ctrl 10, with Alt 0
  escape,     // 27, with Alt 0
  backspace,  // 8, with Ctrl 127, with Alt 0
  tab,        // 9, with Shift, Ctrl or Alt 0
  pause,      // the Pause key: sent as Ctrl+Num Lock, and with Ctrl as the Break
};

struct KeyId {
  KeyKind kind = KeyKind::no_code;
  std::uint8_t key = 0;  // make code (pc_key); every key has one
  bool grey = false;
  char32_t typed = 0;  // for a character: the code point it types without Ctrl and Alt
};

// A key that gives no character code (F-keys, lock and modifier keys, the keypad without Num
// Lock).
constexpr KeyId plain_key(std::uint8_t key, bool grey = false) { return {KeyKind::no_code, key, grey, 0}; }

// A key of the grey cursor and editing block: 0xE0, with Alt 0.
constexpr KeyId cursor_block_key(std::uint8_t key) { return {KeyKind::cursor, key, true, 0}; }

// A key as a terminal reported it.
struct TerminalKey {
  KeyId id;
  std::uint8_t modifiers = 0;  // modifier bits
  bool release = false;
};

// A key that types an ASCII character or another code point: its US layout key, and Shift where
// the US layout needs it; pc_key::other_character for a character the US layout lacks.
TerminalKey character_key(char32_t typed, std::uint8_t modifiers = 0);

// A key named by the code point a terminal gives for it (kitty protocol, modifyOtherKeys): 13 is
// Enter, 9 Tab, 127 and 8 Backspace, 27 Esc, and any other a character key.
TerminalKey code_point_key(char32_t code_point, std::uint8_t modifiers);

// The interruption keys that three Ctrl+Alt combinations stand in for on keyboards and terminals
// that cannot send them.
enum class StandIn : std::uint8_t {
  none,
  break_key,  // Ctrl+Alt+B: the Break key
  pause_key,  // Ctrl+Alt+S: the Pause key
  echo_key,   // Ctrl+Alt+P: Print Screen with Ctrl (printer echo)
};

// What a key stands in for: a character key typing b, s or p (either case) with Ctrl and Alt held.
StandIn stand_in_of(const TerminalKey& key);

// The release of the key that `stand_in` stands for, with `modifiers` held as the letter is let
// go (Alt, part of the stand-in, left out): none for the Break and the Pause key, which the PC
// sends no release for; Print Screen's otherwise, with Ctrl the printer echo key's.
std::optional<KeyEvent> stand_in_release(StandIn stand_in, std::uint8_t modifiers);

// The event a PC keyboard gives for the key, with the interruption stand-ins applied; empty when
// the PC gives none (a character not on code page 437, a release of Break or Pause). Alt or Ctrl
// with a character key that has no code then (Alt+é, Ctrl+é) gives code 0 with the key's make
// code, like Alt with a letter: only the Break key is the break.
std::optional<KeyEvent> pc_key_event(const TerminalKey& key);

}  // namespace tivora
