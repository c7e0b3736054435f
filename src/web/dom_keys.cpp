#include "web/dom_keys.hpp"

#include <array>

#include "pc/keypad_keys.hpp"
#include "pc/utf8_decode.hpp"

namespace tivora {
namespace {

struct DomKey {
  std::string_view code;
  KeyId id;
};

constexpr KeyId typing(std::uint8_t key) { return {KeyKind::character, key, false, 0}; }
constexpr KeyId grey_key(std::uint8_t key) { return {KeyKind::cursor, key, true, 0}; }

// Every key of the PC keyboard by the name a browser gives its place. The keys that type a
// character take it from the event's `key`; the keypad is looked up apart.
constexpr auto dom_keys = std::to_array<DomKey>({
    {"Escape", {KeyKind::escape, pc_key::escape, false, 0}},
    {"Digit1", typing(0x02)},
    {"Digit2", typing(0x03)},
    {"Digit3", typing(0x04)},
    {"Digit4", typing(0x05)},
    {"Digit5", typing(0x06)},
    {"Digit6", typing(0x07)},
    {"Digit7", typing(0x08)},
    {"Digit8", typing(0x09)},
    {"Digit9", typing(0x0A)},
    {"Digit0", typing(0x0B)},
    {"Minus", typing(0x0C)},
    {"Equal", typing(0x0D)},
    {"Backspace", {KeyKind::backspace, pc_key::backspace, false, 0}},
    {"Tab", {KeyKind::tab, pc_key::tab, false, 0}},
    {"KeyQ", typing(0x10)},
    {"KeyW", typing(0x11)},
    {"KeyE", typing(0x12)},
    {"KeyR", typing(0x13)},
    {"KeyT", typing(0x14)},
    {"KeyY", typing(0x15)},
    {"KeyU", typing(0x16)},
    {"KeyI", typing(0x17)},
    {"KeyO", typing(0x18)},
    {"KeyP", typing(0x19)},
    {"BracketLeft", typing(0x1A)},
    {"BracketRight", typing(0x1B)},
    {"Enter", {KeyKind::enter, pc_key::enter, false, 0}},
    {"ControlLeft", plain_key(pc_key::ctrl)},
    {"KeyA", typing(0x1E)},
    {"KeyS", typing(0x1F)},
    {"KeyD", typing(0x20)},
    {"KeyF", typing(0x21)},
    {"KeyG", typing(0x22)},
    {"KeyH", typing(0x23)},
    {"KeyJ", typing(0x24)},
    {"KeyK", typing(0x25)},
    {"KeyL", typing(0x26)},
    {"Semicolon", typing(0x27)},
    {"Quote", typing(0x28)},
    {"Backquote", typing(0x29)},
    {"ShiftLeft", plain_key(pc_key::left_shift)},
    {"Backslash", typing(0x2B)},
    {"KeyZ", typing(0x2C)},
    {"KeyX", typing(0x2D)},
    {"KeyC", typing(0x2E)},
    {"KeyV", typing(0x2F)},
    {"KeyB", typing(0x30)},
    {"KeyN", typing(0x31)},
    {"KeyM", typing(0x32)},
    {"Comma", typing(0x33)},
    {"Period", typing(0x34)},
    {"Slash", typing(0x35)},
    {"ShiftRight", plain_key(pc_key::right_shift)},
    {"AltLeft", plain_key(pc_key::alt)},
    {"Space", typing(pc_key::space)},
    {"CapsLock", plain_key(pc_key::caps_lock)},
    {"F1", plain_key(pc_key::f1)},
    {"F2", plain_key(pc_key::f1 + 1)},
    {"F3", plain_key(pc_key::f1 + 2)},
    {"F4", plain_key(pc_key::f1 + 3)},
    {"F5", plain_key(pc_key::f1 + 4)},
    {"F6", plain_key(pc_key::f1 + 5)},
    {"F7", plain_key(pc_key::f1 + 6)},
    {"F8", plain_key(pc_key::f1 + 7)},
    {"F9", plain_key(pc_key::f1 + 8)},
    {"F10", plain_key(pc_key::f10)},
    {"NumLock", plain_key(pc_key::num_lock)},
    {"ScrollLock", plain_key(pc_key::scroll_lock)},
    {"IntlBackslash", typing(0x56)},
    {"F11", plain_key(pc_key::f11)},
    {"F12", plain_key(pc_key::f12)},
    {"NumpadEnter", {KeyKind::enter, pc_key::enter, true, 0}},
    {"ControlRight", plain_key(pc_key::ctrl, true)},
    {"PrintScreen", plain_key(pc_key::print_screen, true)},
    {"AltRight", plain_key(pc_key::alt, true)},
    {"Home", grey_key(pc_key::home)},
    {"ArrowUp", grey_key(pc_key::up)},
    {"PageUp", grey_key(pc_key::page_up)},
    {"ArrowLeft", grey_key(pc_key::left)},
    {"ArrowRight", grey_key(pc_key::right)},
    {"End", grey_key(pc_key::end)},
    {"ArrowDown", grey_key(pc_key::down)},
    {"PageDown", grey_key(pc_key::page_down)},
    {"Insert", grey_key(pc_key::insert)},
    {"Delete", grey_key(pc_key::del)},
    {"Pause", {KeyKind::pause, pc_key::pause, false, 0}},
});

struct DomKeypadKey {
  std::string_view code;
  KeyId id;  // the key as it types with Num Lock on
};

// The keypad by its names; the digits and the point are the cursor keys' twins without Num Lock.
constexpr auto dom_keypad = std::to_array<DomKeypadKey>({
    {"NumpadDivide", keypad_key('/')},
    {"NumpadMultiply", keypad_key('*')},
    {"NumpadSubtract", keypad_key('-')},
    {"NumpadAdd", keypad_key('+')},
    {"Numpad7", keypad_key('7')},
    {"Numpad8", keypad_key('8')},
    {"Numpad9", keypad_key('9')},
    {"Numpad4", keypad_key('4')},
    {"Numpad5", keypad_key('5')},
    {"Numpad6", keypad_key('6')},
    {"Numpad1", keypad_key('1')},
    {"Numpad2", keypad_key('2')},
    {"Numpad3", keypad_key('3')},
    {"Numpad0", keypad_key('0')},
    {"NumpadDecimal", keypad_key('.')},
    {"NumpadComma", keypad_key(',')},
    {"NumpadEqual", keypad_key('=')},
});

// The one code point of a `key` that types a character; empty for a named key ("End", "Dead").
std::optional<char32_t> single_character(std::string_view key) {
  if (key.empty()) return std::nullopt;
  const Utf8Character first = decode_utf8(key);
  if (first.status != Utf8Character::Status::complete || first.length != key.size()) return std::nullopt;
  return first.code_point;
}

std::optional<KeyId> keypad_key_for(std::string_view code, std::string_view key) {
  for (const DomKeypadKey& entry : dom_keypad) {
    if (entry.code != code) continue;
    const char32_t typed = entry.id.typed;
    const bool digit = (typed >= '0' && typed <= '9') || typed == '.';
    // A digit key types its digit with Num Lock on; off, the browser names the movement it makes
    // ("End", "ArrowDown"), and the key is the cursor block's twin, without a code.
    if (digit && single_character(key) != typed) return plain_key(entry.id.key);
    return entry.id;
  }
  return std::nullopt;
}

}  // namespace

std::optional<TerminalKey> dom_terminal_key(const DomKeyEvent& event) {
  std::uint8_t modifiers = event.modifiers;
  // AltGr types a character of the layout; it is neither Ctrl nor Alt.
  if (event.alt_graph) modifiers &= static_cast<std::uint8_t>(~(modifier::ctrl | modifier::alt));

  if (const std::optional<KeyId> keypad = keypad_key_for(event.code, event.key)) {
    return TerminalKey{*keypad, modifiers, event.release};
  }
  for (const DomKey& entry : dom_keys) {
    if (entry.code != event.code) continue;
    KeyId id = entry.id;
    if (id.kind == KeyKind::character) {
      const std::optional<char32_t> typed = single_character(event.key);
      if (!typed) return std::nullopt;  // a dead key, or a key the layout leaves without a character
      id.typed = *typed;
    }
    return TerminalKey{id, modifiers, event.release};
  }
  return std::nullopt;
}

}  // namespace tivora
