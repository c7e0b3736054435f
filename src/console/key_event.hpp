#pragma once
// One key event at the level of a PC keyboard, as the terminal adapter decodes it.

#include <cstdint>

namespace tivora {

namespace modifier {
inline constexpr std::uint8_t shift = 1;
inline constexpr std::uint8_t ctrl = 2;
inline constexpr std::uint8_t alt = 4;
}  // namespace modifier

// Hardware make codes of the keys the program tells apart (set 1, as the PC keyboard reports them).
// Grey keys (the separate cursor and editing block) have the same make code with `grey` set.
namespace pc_key {
inline constexpr std::uint8_t escape = 0x01;
inline constexpr std::uint8_t digit_1 = 0x02;  // 0x02..0x0B: 1..9, 0
inline constexpr std::uint8_t digit_2 = 0x03;
inline constexpr std::uint8_t digit_6 = 0x07;
inline constexpr std::uint8_t minus = 0x0C;
inline constexpr std::uint8_t equals = 0x0D;
inline constexpr std::uint8_t backspace = 0x0E;
inline constexpr std::uint8_t tab = 0x0F;
inline constexpr std::uint8_t enter = 0x1C;
inline constexpr std::uint8_t ctrl = 0x1D;
inline constexpr std::uint8_t left_shift = 0x2A;
inline constexpr std::uint8_t right_shift = 0x36;
inline constexpr std::uint8_t print_screen = 0x37;  // keypad * on the old keyboard; grey on the new
inline constexpr std::uint8_t alt = 0x38;
inline constexpr std::uint8_t space = 0x39;
inline constexpr std::uint8_t caps_lock = 0x3A;
inline constexpr std::uint8_t f1 = 0x3B;  // 0x3B..0x44: F1..F10
inline constexpr std::uint8_t f10 = 0x44;
inline constexpr std::uint8_t num_lock = 0x45;
inline constexpr std::uint8_t scroll_lock = 0x46;
inline constexpr std::uint8_t home = 0x47;
inline constexpr std::uint8_t up = 0x48;
inline constexpr std::uint8_t page_up = 0x49;
inline constexpr std::uint8_t keypad_minus = 0x4A;
inline constexpr std::uint8_t left = 0x4B;
inline constexpr std::uint8_t keypad_5 = 0x4C;
inline constexpr std::uint8_t right = 0x4D;
inline constexpr std::uint8_t keypad_plus = 0x4E;
inline constexpr std::uint8_t end = 0x4F;
inline constexpr std::uint8_t down = 0x50;
inline constexpr std::uint8_t page_down = 0x51;
inline constexpr std::uint8_t insert = 0x52;
inline constexpr std::uint8_t del = 0x53;
inline constexpr std::uint8_t f11 = 0x57;
inline constexpr std::uint8_t f12 = 0x58;
// The = and , of keypads that have them (the PC's own keypad lacks both).
inline constexpr std::uint8_t keypad_equals = 0x59;
inline constexpr std::uint8_t keypad_comma = 0x7E;
// A character key of another layout that the US layout has no key for (é, ä, д): reported under
// this number, which no key of this model sends, so that it is a key of its own even with Alt or
// Ctrl, when it gives no character code.
inline constexpr std::uint8_t other_character = 0x7C;
// Pause has no make code of its own (it sends E1 1D 45); it is reported under this number.
inline constexpr std::uint8_t pause = 0x7F;
}  // namespace pc_key

struct KeyEvent {
  // The character code the key gives with the modifiers held (1..255), or 0 for a key without one.
  // Grey cursor and editing keys give 0xE0, as an enhanced keyboard reports them.
  std::uint8_t code = 0;
  // The make code (pc_key). 0 only for a character put together with Alt on the keypad, which
  // has a code, and for the Break's entry in the queue (queued_break).
  std::uint8_t key = 0;
  bool grey = false;           // the key of the separate cursor block, or another E0-prefixed key
  std::uint8_t modifiers = 0;  // modifier bits held during the event
  bool release = false;        // a release; only the kitty keyboard protocol reports them

  constexpr bool has(std::uint8_t modifier_bit) const { return (modifiers & modifier_bit) != 0; }
  friend constexpr bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

// The interruption keys that the keyboard hook takes; none gives a character code.
// The Break key is Ctrl+Scroll Lock, and Ctrl+Pause sends the same.
constexpr bool is_break_key(const KeyEvent& e) {
  return e.code == 0 && e.has(modifier::ctrl) && (e.key == pc_key::scroll_lock || e.key == pc_key::pause);
}
// A press of the Break key that breaks: not a release, and not with Alt, with which it does
// nothing. It outlives a discard of the keys typed ahead, being the keyboard hook's.
constexpr bool is_break_press(const KeyEvent& e) {
  return !e.release && is_break_key(e) && !e.has(modifier::alt);
}
// The pause key is Ctrl+Num Lock, and the Pause key alone sends the same.
constexpr bool is_pause_key(const KeyEvent& e) {
  return e.code == 0 && ((e.has(modifier::ctrl) && e.key == pc_key::num_lock) ||
                         (!e.has(modifier::ctrl) && e.key == pc_key::pause));
}
// Printer echo is Ctrl with the grey Print Screen key; the keypad's * shares its make code.
constexpr bool is_echo_key(const KeyEvent& e) {
  return e.code == 0 && e.has(modifier::ctrl) && e.key == pc_key::print_screen && e.grey;
}

// The presses of the three keys as the PC keyboard reports them, for the forms that stand in for
// them on a terminal.
inline constexpr KeyEvent break_press{.code = 0, .key = pc_key::scroll_lock, .modifiers = modifier::ctrl};
inline constexpr KeyEvent pause_press{.code = 0, .key = pc_key::num_lock, .modifiers = modifier::ctrl};
inline constexpr KeyEvent echo_press{
    .code = 0, .key = pc_key::print_screen, .grey = true, .modifiers = modifier::ctrl};

// What the Break key leaves in the type-ahead queue when the keyboard hook did not take it: code 0
// with key 0. No other key can look like it, since every key that gives code 0 has a make code.
inline constexpr KeyEvent queued_break{};
constexpr bool is_queued_break(const KeyEvent& e) { return e.code == 0 && e.key == 0; }

}  // namespace tivora
