#pragma once
// A character that the page's text field took (a phone's keyboard, an input method, a paste), in
// the PC's terms: the key that types it, as a key of the keyboard would.

#include <cstdint>
#include <optional>

#include "pc/pc_keys.hpp"

namespace tivora {

struct TypedCharacter {
  char32_t code_point = 0;
  std::uint8_t modifiers = 0;  // Ctrl and Alt held on the page's key row
};

// The key that types the character: a line break is Enter, a tab Tab, backspace and delete
// Backspace, escape Esc, and any other character its key. Empty for a character that no key of the
// PC types (one outside code page 437, or another control character).
std::optional<TerminalKey> typed_character_key(const TypedCharacter& typed);

}  // namespace tivora
