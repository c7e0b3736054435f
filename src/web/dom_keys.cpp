#include "web/dom_keys.hpp"

#include "pc/keyboard_table.hpp"
#include "pc/utf8_decode.hpp"

namespace tivora {
namespace {

// The one code point of a `key` that types a character; empty for a named key ("End", "Dead").
std::optional<char32_t> single_character(std::string_view key) {
  if (key.empty()) return std::nullopt;
  const Utf8Character first = decode_utf8(key);
  if (first.status != Utf8Character::Status::complete || first.length != key.size()) return std::nullopt;
  return first.code_point;
}

}  // namespace

std::optional<TerminalKey> dom_terminal_key(const DomKeyEvent& event) {
  std::uint8_t modifiers = event.modifiers;
  // AltGr types a character of the layout; it is neither Ctrl nor Alt.
  if (event.alt_graph) modifiers &= static_cast<std::uint8_t>(~(modifier::ctrl | modifier::alt));

  const KeyboardKey* place = key_with_dom_code(event.code);
  if (place == nullptr) return std::nullopt;
  if (place->keypad) {
    // A digit key types its digit with Num Lock on; off, the browser names the movement it makes
    // ("End", "ArrowDown"), and the key is the cursor block's twin, without a code.
    const bool digits = single_character(event.key) == static_cast<char32_t>(place->us_plain);
    return TerminalKey{key_id(*place, digits), modifiers, event.release};
  }
  KeyId id = key_id(*place, false);
  if (id.kind == KeyKind::character) {
    const std::optional<char32_t> typed = single_character(event.key);
    if (!typed) return std::nullopt;  // a dead key, or a key the layout leaves without a character
    id.typed = *typed;
  }
  return TerminalKey{id, modifiers, event.release};
}

}  // namespace tivora
