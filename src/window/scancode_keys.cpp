/*
 * Turns an SDL scancode into a PC key by searching two constant tables. pc_key_at() looks first
 * among the keypad keys whose meaning depends on Num Lock, then among the keys that have one fixed
 * meaning, and returns nothing when neither table holds the scancode. No state is kept between
 * calls: the caller folds Num Lock and Shift into one flag. No scancode appears twice, so the
 * order of the entries has no effect; an added duplicate would be hidden by the first match.
 */
#include "window/scancode_keys.hpp"

#include <array>

#include "pc/keypad_keys.hpp"

namespace tivora {
namespace {

// The final 0 is the typed character, left open. SdlKeyEvents::key() recognises a character key
// with 0 there as one that needs the layout's character, and fills it in from SDL's text or key
// code. A value put here would skip that step and ignore the user's layout.
constexpr KeyId character(std::uint8_t key) { return {KeyKind::character, key, false, 0}; }
// The true flag marks a key of the grey block. On the PC these keys share their make codes with
// the keypad's cursor keys, so the number alone can't tell them apart; the same flag is the one
// difference between the two Enter entries below.
constexpr KeyId grey_cursor(std::uint8_t key) { return {KeyKind::cursor, key, true, 0}; }

// One physical place and the key it stands for. Different places may share a key: both backslash
// places give 0x2B, and Print Screen and SysRq give the same key, so the table can't be read
// backwards to find a single scancode.
struct Place {
  SDL_Scancode scancode;
  KeyId id;
};

// Every key of the PC's enhanced keyboard except the keypad's digit keys, which follow Num Lock.
constexpr auto places = std::to_array<Place>({
    {SDL_SCANCODE_ESCAPE, {KeyKind::escape, pc_key::escape, false, 0}},
    {SDL_SCANCODE_1, character(0x02)},
    {SDL_SCANCODE_2, character(0x03)},
    {SDL_SCANCODE_3, character(0x04)},
    {SDL_SCANCODE_4, character(0x05)},
    {SDL_SCANCODE_5, character(0x06)},
    {SDL_SCANCODE_6, character(0x07)},
    {SDL_SCANCODE_7, character(0x08)},
    {SDL_SCANCODE_8, character(0x09)},
    {SDL_SCANCODE_9, character(0x0A)},
    {SDL_SCANCODE_0, character(0x0B)},
    {SDL_SCANCODE_MINUS, character(pc_key::minus)},
    {SDL_SCANCODE_EQUALS, character(pc_key::equals)},
    {SDL_SCANCODE_BACKSPACE, {KeyKind::backspace, pc_key::backspace, false, 0}},
    {SDL_SCANCODE_TAB, {KeyKind::tab, pc_key::tab, false, 0}},
    {SDL_SCANCODE_Q, character(0x10)},
    {SDL_SCANCODE_W, character(0x11)},
    {SDL_SCANCODE_E, character(0x12)},
    {SDL_SCANCODE_R, character(0x13)},
    {SDL_SCANCODE_T, character(0x14)},
    {SDL_SCANCODE_Y, character(0x15)},
    {SDL_SCANCODE_U, character(0x16)},
    {SDL_SCANCODE_I, character(0x17)},
    {SDL_SCANCODE_O, character(0x18)},
    {SDL_SCANCODE_P, character(0x19)},
    {SDL_SCANCODE_LEFTBRACKET, character(0x1A)},
    {SDL_SCANCODE_RIGHTBRACKET, character(0x1B)},
    {SDL_SCANCODE_RETURN, {KeyKind::enter, pc_key::enter, false, 0}},
    {SDL_SCANCODE_LCTRL, plain_key(pc_key::ctrl)},
    {SDL_SCANCODE_A, character(0x1E)},
    {SDL_SCANCODE_S, character(0x1F)},
    {SDL_SCANCODE_D, character(0x20)},
    {SDL_SCANCODE_F, character(0x21)},
    {SDL_SCANCODE_G, character(0x22)},
    {SDL_SCANCODE_H, character(0x23)},
    {SDL_SCANCODE_J, character(0x24)},
    {SDL_SCANCODE_K, character(0x25)},
    {SDL_SCANCODE_L, character(0x26)},
    {SDL_SCANCODE_SEMICOLON, character(0x27)},
    {SDL_SCANCODE_APOSTROPHE, character(0x28)},
    {SDL_SCANCODE_GRAVE, character(0x29)},
    {SDL_SCANCODE_LSHIFT, plain_key(pc_key::left_shift)},
    {SDL_SCANCODE_BACKSLASH, character(0x2B)},
    {SDL_SCANCODE_NONUSHASH, character(0x2B)},  // the same place on the keyboards that have it
    {SDL_SCANCODE_Z, character(0x2C)},
    {SDL_SCANCODE_X, character(0x2D)},
    {SDL_SCANCODE_C, character(0x2E)},
    {SDL_SCANCODE_V, character(0x2F)},
    {SDL_SCANCODE_B, character(0x30)},
    {SDL_SCANCODE_N, character(0x31)},
    {SDL_SCANCODE_M, character(0x32)},
    {SDL_SCANCODE_COMMA, character(0x33)},
    {SDL_SCANCODE_PERIOD, character(0x34)},
    {SDL_SCANCODE_SLASH, character(0x35)},
    {SDL_SCANCODE_RSHIFT, plain_key(pc_key::right_shift)},
    {SDL_SCANCODE_LALT, plain_key(pc_key::alt)},
    {SDL_SCANCODE_SPACE, character(pc_key::space)},
    {SDL_SCANCODE_CAPSLOCK, plain_key(pc_key::caps_lock)},
    {SDL_SCANCODE_F1, plain_key(pc_key::f1)},
    {SDL_SCANCODE_F2, plain_key(pc_key::f1 + 1)},
    {SDL_SCANCODE_F3, plain_key(pc_key::f1 + 2)},
    {SDL_SCANCODE_F4, plain_key(pc_key::f1 + 3)},
    {SDL_SCANCODE_F5, plain_key(pc_key::f1 + 4)},
    {SDL_SCANCODE_F6, plain_key(pc_key::f1 + 5)},
    {SDL_SCANCODE_F7, plain_key(pc_key::f1 + 6)},
    {SDL_SCANCODE_F8, plain_key(pc_key::f1 + 7)},
    {SDL_SCANCODE_F9, plain_key(pc_key::f1 + 8)},
    {SDL_SCANCODE_F10, plain_key(pc_key::f10)},
    {SDL_SCANCODE_F11, plain_key(pc_key::f11)},
    {SDL_SCANCODE_F12, plain_key(pc_key::f12)},
    {SDL_SCANCODE_NUMLOCKCLEAR, plain_key(pc_key::num_lock)},
    {SDL_SCANCODE_SCROLLLOCK, plain_key(pc_key::scroll_lock)},
    {SDL_SCANCODE_KP_MINUS, keypad_key('-')},
    {SDL_SCANCODE_KP_PLUS, keypad_key('+')},
    {SDL_SCANCODE_KP_MULTIPLY, keypad_key('*')},
    {SDL_SCANCODE_KP_DIVIDE, keypad_key('/')},
    {SDL_SCANCODE_KP_ENTER, {KeyKind::enter, pc_key::enter, true, 0}},
    {SDL_SCANCODE_NONUSBACKSLASH, character(0x56)},  // the 102-key keyboard's extra key
    // The grey block and the keys the enhanced keyboard added.
    {SDL_SCANCODE_RCTRL, plain_key(pc_key::ctrl, true)},
    {SDL_SCANCODE_RALT, plain_key(pc_key::alt, true)},
    {SDL_SCANCODE_MODE, plain_key(pc_key::alt, true)},  // AltGr, where the layout names it so
    {SDL_SCANCODE_PRINTSCREEN, plain_key(pc_key::print_screen, true)},
    {SDL_SCANCODE_SYSREQ, plain_key(pc_key::print_screen, true)},  // Alt+Print Screen
    {SDL_SCANCODE_PAUSE, {KeyKind::pause, pc_key::pause, false, 0}},
    {SDL_SCANCODE_INSERT, grey_cursor(pc_key::insert)},
    {SDL_SCANCODE_HOME, grey_cursor(pc_key::home)},
    {SDL_SCANCODE_PAGEUP, grey_cursor(pc_key::page_up)},
    {SDL_SCANCODE_DELETE, grey_cursor(pc_key::del)},
    {SDL_SCANCODE_END, grey_cursor(pc_key::end)},
    {SDL_SCANCODE_PAGEDOWN, grey_cursor(pc_key::page_down)},
    {SDL_SCANCODE_UP, grey_cursor(pc_key::up)},
    {SDL_SCANCODE_LEFT, grey_cursor(pc_key::left)},
    {SDL_SCANCODE_DOWN, grey_cursor(pc_key::down)},
    {SDL_SCANCODE_RIGHT, grey_cursor(pc_key::right)},
});

// A separate type because the stored key is only half of the answer: pc_key_at() returns it as it
// is for digits, and otherwise builds the cursor key from its key number. Storing one form keeps
// the two from drifting apart.
struct KeypadPlace {
  SDL_Scancode scancode;
  KeyId id;  // the key as it types with Num Lock on
};

// The keypad's digit keys and its point, by what they type with Num Lock on.
constexpr auto keypad_places = std::to_array<KeypadPlace>({
    {SDL_SCANCODE_KP_7, keypad_key('7')},
    {SDL_SCANCODE_KP_8, keypad_key('8')},
    {SDL_SCANCODE_KP_9, keypad_key('9')},
    {SDL_SCANCODE_KP_4, keypad_key('4')},
    {SDL_SCANCODE_KP_5, keypad_key('5')},
    {SDL_SCANCODE_KP_6, keypad_key('6')},
    {SDL_SCANCODE_KP_1, keypad_key('1')},
    {SDL_SCANCODE_KP_2, keypad_key('2')},
    {SDL_SCANCODE_KP_3, keypad_key('3')},
    {SDL_SCANCODE_KP_0, keypad_key('0')},
    {SDL_SCANCODE_KP_PERIOD, keypad_key('.')},
});

}  // namespace

// For keypad 7, a true flag returns the key that types the digit, and a false one returns a plain
// key with the same number and no digit. SdlKeyEvents::key() passes num_lock != shift, so Num Lock
// with Shift held asks for the cursor key, and so does neither of them.
std::optional<KeyId> pc_key_at(SDL_Scancode scancode, bool keypad_digits) {
  for (const KeypadPlace& place : keypad_places) {
    if (place.scancode != scancode) continue;
    // Without Num Lock, the cursor key the digit key stands on.
    return keypad_digits ? place.id : plain_key(place.id.key);
  }
  // The flag plays no part from here on: the keypad's operators and Enter are in this table
  // because Num Lock does not change them.
  for (const Place& place : places) {
    if (place.scancode == scancode) return place.id;
  }
  // An empty result is no error. SdlKeyEvents::key() then delivers just the text of the press, if
  // Ctrl and Alt are up.
  return std::nullopt;
}

}  // namespace tivora
