#pragma once
// Keys as a browser reports them, in the PC's terms. A KeyboardEvent names the physical key by
// its `code` ("KeyA", "Numpad1", "Pause") and the character the user's layout gives by its `key`
// ("a", "é", "End", "Dead"). The PC key number comes from the code, the character from the key,
// so a French or German layout types its own letters on the keys where they stand.

#include <cstdint>
#include <optional>
#include <string>

#include "pc/pc_keys.hpp"

namespace tivora {

// A keydown or keyup as the page saw it.
struct DomKeyEvent {
  std::string code;
  std::string key;
  std::uint8_t modifiers = 0;  // modifier bits: Shift, Ctrl, Alt as the event has them
  bool alt_graph = false;      // AltGr is held (reported as Ctrl+Alt by some systems)
  bool release = false;
};

// The key in the keyboard model's terms; empty for a key the PC keyboard lacks, a dead key
// waiting for its letter, or a character key whose character is not one code point. The keypad
// types digits when its `key` is a digit (Num Lock on) and is the cursor block's twin otherwise.
std::optional<TerminalKey> dom_terminal_key(const DomKeyEvent& event);

}  // namespace tivora
