#pragma once
// The PC keyboard, each physical key once: its make code (and whether it is one of the grey keys
// the enhanced keyboard added, which share make codes with older keys), how its character code
// follows from the modifiers (KeyKind), what the US layout types with it, and the names that
// other systems give its place: the USB HID usage on the keyboard page (which SDL's scancodes
// are) and the `code` of a browser's KeyboardEvent (defined on the same usages). Every front end
// that knows a key by its place finds the PC key here; the US layout and the keypad are read
// from here too.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "pc/pc_keys.hpp"

namespace tivora {

struct KeyboardKey {
  std::uint8_t make_code = 0;  // pc_key
  bool grey = false;
  KeyKind kind = KeyKind::no_code;
  bool keypad = false;  // a key of the numeric keypad
  // A character key of the main block: what the US layout types with it, without and with Shift
  // (0 where the US layout has no character there). A keypad key: what it types with Num Lock on.
  char us_plain = 0;
  char us_shifted = 0;
  std::uint16_t hid_usage = 0;  // on the keyboard page (0x07)
  std::string_view dom_code;
};

// The rows of the table by their kind.
namespace keyboard_rows {

// A key of a kind of its own: Esc, Enter, Backspace, Tab, Pause.
constexpr KeyboardKey named(KeyKind kind, std::uint8_t make_code, std::uint16_t usage, std::string_view code,
                            bool grey = false) {
  return {make_code, grey, kind, false, 0, 0, usage, code};
}

// A key of the main block that types a character; `us` is what the US layout types without and
// with Shift.
constexpr KeyboardKey typing(std::uint8_t make_code, std::string_view us, std::uint16_t usage,
                             std::string_view code) {
  const char plain = us.empty() ? '\0' : us[0];
  const char shifted = us.size() < 2 ? '\0' : us[1];
  return {make_code, false, KeyKind::character, false, plain, shifted, usage, code};
}

// A key that gives no character code: F-keys, lock and modifier keys.
constexpr KeyboardKey without_code(std::uint8_t make_code, std::uint16_t usage, std::string_view code,
                                   bool grey = false) {
  return named(KeyKind::no_code, make_code, usage, code, grey);
}

// A key of the grey cursor and editing block.
constexpr KeyboardKey cursor_block(std::uint8_t make_code, std::uint16_t usage, std::string_view code) {
  return named(KeyKind::cursor, make_code, usage, code, true);
}

// A keypad key by what it types with Num Lock on.
constexpr KeyboardKey keypad(std::uint8_t make_code, char typed, std::uint16_t usage, std::string_view code,
                             bool grey = false) {
  return {make_code, grey, KeyKind::character, true, typed, 0, usage, code};
}

}  // namespace keyboard_rows

// Row by row as the keys stand, then the grey keys. The keypad's digits and point share their
// make codes with the cursor keys they are without Num Lock; its * is the old keyboard's Print
// Screen key, and its / the grey twin of the main block's / key. Pause has no make code of its
// own (pc_key::pause).
inline constexpr auto keyboard_keys = [] {
  using namespace keyboard_rows;
  return std::to_array<KeyboardKey>({
      named(KeyKind::escape, pc_key::escape, 0x29, "Escape"),
      typing(0x02, "1!", 0x1E, "Digit1"),
      typing(0x03, "2@", 0x1F, "Digit2"),
      typing(0x04, "3#", 0x20, "Digit3"),
      typing(0x05, "4$", 0x21, "Digit4"),
      typing(0x06, "5%", 0x22, "Digit5"),
      typing(0x07, "6^", 0x23, "Digit6"),
      typing(0x08, "7&", 0x24, "Digit7"),
      typing(0x09, "8*", 0x25, "Digit8"),
      typing(0x0A, "9(", 0x26, "Digit9"),
      typing(0x0B, "0)", 0x27, "Digit0"),
      typing(pc_key::minus, "-_", 0x2D, "Minus"),
      typing(pc_key::equals, "=+", 0x2E, "Equal"),
      named(KeyKind::backspace, pc_key::backspace, 0x2A, "Backspace"),
      named(KeyKind::tab, pc_key::tab, 0x2B, "Tab"),
      typing(0x10, "qQ", 0x14, "KeyQ"),
      typing(0x11, "wW", 0x1A, "KeyW"),
      typing(0x12, "eE", 0x08, "KeyE"),
      typing(0x13, "rR", 0x15, "KeyR"),
      typing(0x14, "tT", 0x17, "KeyT"),
      typing(0x15, "yY", 0x1C, "KeyY"),
      typing(0x16, "uU", 0x18, "KeyU"),
      typing(0x17, "iI", 0x0C, "KeyI"),
      typing(0x18, "oO", 0x12, "KeyO"),
      typing(0x19, "pP", 0x13, "KeyP"),
      typing(0x1A, "[{", 0x2F, "BracketLeft"),
      typing(0x1B, "]}", 0x30, "BracketRight"),
      named(KeyKind::enter, pc_key::enter, 0x28, "Enter"),
      without_code(pc_key::ctrl, 0xE0, "ControlLeft"),
      typing(0x1E, "aA", 0x04, "KeyA"),
      typing(0x1F, "sS", 0x16, "KeyS"),
      typing(0x20, "dD", 0x07, "KeyD"),
      typing(0x21, "fF", 0x09, "KeyF"),
      typing(0x22, "gG", 0x0A, "KeyG"),
      typing(0x23, "hH", 0x0B, "KeyH"),
      typing(0x24, "jJ", 0x0D, "KeyJ"),
      typing(0x25, "kK", 0x0E, "KeyK"),
      typing(0x26, "lL", 0x0F, "KeyL"),
      typing(0x27, ";:", 0x33, "Semicolon"),
      typing(0x28, "'\"", 0x34, "Quote"),
      typing(0x29, "`~", 0x35, "Backquote"),
      without_code(pc_key::left_shift, 0xE1, "ShiftLeft"),
      typing(0x2B, "\\|", 0x31, "Backslash"),
      typing(0x2C, "zZ", 0x1D, "KeyZ"),
      typing(0x2D, "xX", 0x1B, "KeyX"),
      typing(0x2E, "cC", 0x06, "KeyC"),
      typing(0x2F, "vV", 0x19, "KeyV"),
      typing(0x30, "bB", 0x05, "KeyB"),
      typing(0x31, "nN", 0x11, "KeyN"),
      typing(0x32, "mM", 0x10, "KeyM"),
      typing(0x33, ",<", 0x36, "Comma"),
      typing(0x34, ".>", 0x37, "Period"),
      typing(0x35, "/?", 0x38, "Slash"),
      without_code(pc_key::right_shift, 0xE5, "ShiftRight"),
      keypad(pc_key::print_screen, '*', 0x55, "NumpadMultiply"),
      without_code(pc_key::alt, 0xE2, "AltLeft"),
      typing(pc_key::space, " ", 0x2C, "Space"),
      without_code(pc_key::caps_lock, 0x39, "CapsLock"),
      without_code(pc_key::f1, 0x3A, "F1"),
      without_code(pc_key::f1 + 1, 0x3B, "F2"),
      without_code(pc_key::f1 + 2, 0x3C, "F3"),
      without_code(pc_key::f1 + 3, 0x3D, "F4"),
      without_code(pc_key::f1 + 4, 0x3E, "F5"),
      without_code(pc_key::f1 + 5, 0x3F, "F6"),
      without_code(pc_key::f1 + 6, 0x40, "F7"),
      without_code(pc_key::f1 + 7, 0x41, "F8"),
      without_code(pc_key::f1 + 8, 0x42, "F9"),
      without_code(pc_key::f10, 0x43, "F10"),
      without_code(pc_key::num_lock, 0x53, "NumLock"),
      without_code(pc_key::scroll_lock, 0x47, "ScrollLock"),
      keypad(pc_key::home, '7', 0x5F, "Numpad7"),
      keypad(pc_key::up, '8', 0x60, "Numpad8"),
      keypad(pc_key::page_up, '9', 0x61, "Numpad9"),
      keypad(pc_key::keypad_minus, '-', 0x56, "NumpadSubtract"),
      keypad(pc_key::left, '4', 0x5C, "Numpad4"),
      keypad(pc_key::keypad_5, '5', 0x5D, "Numpad5"),
      keypad(pc_key::right, '6', 0x5E, "Numpad6"),
      keypad(pc_key::keypad_plus, '+', 0x57, "NumpadAdd"),
      keypad(pc_key::end, '1', 0x59, "Numpad1"),
      keypad(pc_key::down, '2', 0x5A, "Numpad2"),
      keypad(pc_key::page_down, '3', 0x5B, "Numpad3"),
      keypad(pc_key::insert, '0', 0x62, "Numpad0"),
      keypad(pc_key::del, '.', 0x63, "NumpadDecimal"),
      typing(0x56, "", 0x64, "IntlBackslash"),  // the 102-key keyboard's extra key
      without_code(pc_key::f11, 0x44, "F11"),
      without_code(pc_key::f12, 0x45, "F12"),
      // The = and , of keypads that have them.
      keypad(pc_key::keypad_equals, '=', 0x67, "NumpadEqual"),
      keypad(pc_key::keypad_comma, ',', 0x85, "NumpadComma"),
      // The grey keys of the enhanced keyboard.
      named(KeyKind::enter, pc_key::enter, 0x58, "NumpadEnter", true),
      without_code(pc_key::ctrl, 0xE4, "ControlRight", true),
      keypad(0x35, '/', 0x54, "NumpadDivide", true),
      without_code(pc_key::print_screen, 0x46, "PrintScreen", true),
      without_code(pc_key::alt, 0xE6, "AltRight", true),
      cursor_block(pc_key::home, 0x4A, "Home"),
      cursor_block(pc_key::up, 0x52, "ArrowUp"),
      cursor_block(pc_key::page_up, 0x4B, "PageUp"),
      cursor_block(pc_key::left, 0x50, "ArrowLeft"),
      cursor_block(pc_key::right, 0x4F, "ArrowRight"),
      cursor_block(pc_key::end, 0x4D, "End"),
      cursor_block(pc_key::down, 0x51, "ArrowDown"),
      cursor_block(pc_key::page_down, 0x4E, "PageDown"),
      cursor_block(pc_key::insert, 0x49, "Insert"),
      cursor_block(pc_key::del, 0x4C, "Delete"),
      named(KeyKind::pause, pc_key::pause, 0x48, "Pause"),
  });
}();

// The HID usages that name a key of the table at a second place: the key beside Enter on the
// keyboards that have it (non-US #, where the US keyboard has \), and Print Screen with Alt (SysReq).
struct HidAlias {
  std::uint16_t usage;
  std::uint16_t same_as;
};
inline constexpr auto hid_aliases = std::to_array<HidAlias>({{0x32, 0x31}, {0x9A, 0x46}});

// The key with this HID usage (or one of its aliases); null for a key the PC keyboard lacks (the
// system keys, F13 and up, the media keys).
constexpr const KeyboardKey* key_with_hid_usage(std::uint16_t usage) {
  for (const HidAlias& alias : hid_aliases) {
    if (alias.usage == usage) usage = alias.same_as;
  }
  for (const KeyboardKey& key : keyboard_keys) {
    if (key.hid_usage == usage) return &key;
  }
  return nullptr;
}

// The key at the place a browser names `code`; null for a place the PC keyboard lacks.
constexpr const KeyboardKey* key_with_dom_code(std::string_view code) {
  for (const KeyboardKey& key : keyboard_keys) {
    if (key.dom_code == code) return &key;
  }
  return nullptr;
}

// The keypad keys whose make codes are the cursor keys': the digits and the point.
constexpr bool follows_num_lock(const KeyboardKey& key) {
  return key.keypad && ((key.us_plain >= '0' && key.us_plain <= '9') || key.us_plain == '.');
}

// The key as the PC keyboard model takes it. A character key of the main block comes with
// `typed` 0: the character is the user's layout's, which the front end reports apart. The keypad's
// digits and point type theirs when `keypad_digits` is set (Num Lock on, or off with Shift held)
// and are otherwise the cursor keys they share make codes with, which give no character code.
constexpr KeyId key_id(const KeyboardKey& key, bool keypad_digits) {
  if (!key.keypad) return {key.kind, key.make_code, key.grey, 0};
  if (follows_num_lock(key) && !keypad_digits) return plain_key(key.make_code);
  return {KeyKind::character, key.make_code, key.grey, static_cast<char32_t>(key.us_plain)};
}

}  // namespace tivora
