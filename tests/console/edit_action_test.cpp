/*
 * Pins down which editing action a key gives, from one table of whole key events and one of bare
 * bytes from redirected input. A key event is judged by more than its character code, since its
 * key, modifiers and release flag can change the action; a byte has only its value. The two tables
 * agree on control codes such as 3, but part where a code alone is ambiguous, as 0 and 224 are.
 */
#include "console/edit_action.hpp"

#include <gtest/gtest.h>

#include "support/fake_terminal.hpp"

namespace tivora {
namespace {

using enum EditAction;
constexpr std::uint8_t shift = modifier::shift;
constexpr std::uint8_t ctrl = modifier::ctrl;
constexpr std::uint8_t alt = modifier::alt;

// A key that gives no character code with these modifiers.
KeyEvent no_code_key(std::uint8_t key, std::uint8_t modifiers) {
  // Only key and modifiers are set; code, grey and release keep their defaults. The action then
  // has to follow from these two: the same other_character gives bell with Alt and dropped with
  // Ctrl.
  return {.key = key, .modifiers = modifiers};
}

struct KeyCase {
  const char* name;
  KeyEvent key;
  EditAction action;
};

// Rows are grouped by expected action, and some pairs show what decides it. The grey Left key
// carries code 224 (0xE0), and so does the character 224 typed on the keypad: the first moves
// left, the second is ordinary. Ctrl+2 gives bell, while the event with its fields at their
// defaults is a break. Shift changes nothing for Right but turns Tab into bell; Ctrl turns Up from
// bell into dropped.
TEST(EditAction, EveryRowOfTheKeyTable) {
  const KeyCase cases[] = {
      {"Enter", named_key(PcKey::enter), enter},
      {"grey Enter", named_key(PcKey::keypad_enter), enter},
      {"Ctrl+M", ctrl_letter('m'), enter},
      {"Left", named_key(PcKey::left), left},
      {"keypad Left", keypad_key(PcKey::left), left},
      {"Ctrl+]", char_key(29), left},
      {"Right", named_key(PcKey::right), right},
      {"Shift+Right", named_key(PcKey::right, shift), right},
      {"Ctrl+backslash", char_key(28), right},
      {"Home", named_key(PcKey::home), home},
      {"Ctrl+K", ctrl_letter('k'), home},
      {"End", keypad_key(PcKey::end), end},
      {"Ctrl+N", ctrl_letter('n'), end},
      {"Ctrl+Left", named_key(PcKey::left, ctrl), word_left},
      {"Ctrl+B", ctrl_letter('b'), word_left},
      {"Ctrl+Right", keypad_key(PcKey::right, ctrl), word_right},
      {"Ctrl+F", ctrl_letter('f'), word_right},
      {"Ctrl+End", named_key(PcKey::end, ctrl), delete_to_end},
      {"Ctrl+E", ctrl_letter('e'), delete_to_end},
      {"Esc", named_key(PcKey::escape), erase},
      {"Ctrl+U", ctrl_letter('u'), erase},
      {"Ctrl+Enter", named_key(PcKey::enter, ctrl), nothing},
      {"Ctrl+J", ctrl_letter('j'), nothing},
      {"Ctrl+C", ctrl_letter('c'), user_break},
      {"what Ctrl+Break leaves in the queue", KeyEvent{}, user_break},
      {"Backspace", named_key(PcKey::backspace), backspace},
      {"Ctrl+H", ctrl_letter('h'), backspace},
      {"Del", named_key(PcKey::del), del},
      {"Tab", named_key(PcKey::tab), tab},
      {"Ctrl+I", ctrl_letter('i'), tab},
      {"Ins", named_key(PcKey::insert), switch_insert},
      {"keypad Ins", keypad_key(PcKey::insert), switch_insert},
      {"Ctrl+R", ctrl_letter('r'), switch_insert},
      {"Ctrl+T", ctrl_letter('t'), switch_legend},
      {"F1", named_key(PcKey::f1), function_key},
      {"F12", named_key(PcKey::f12), function_key},
      {"Up", named_key(PcKey::up), bell},
      {"Down", keypad_key(PcKey::down), bell},
      {"Ctrl+Home", named_key(PcKey::home, ctrl), bell},
      {"Page Up", named_key(PcKey::page_up), bell},
      {"Page Down", named_key(PcKey::page_down), bell},
      {"Ctrl+Page Up", named_key(PcKey::page_up, ctrl), bell},
      {"Ctrl+Page Down", named_key(PcKey::page_down, ctrl), bell},
      {"Shift+Tab", named_key(PcKey::tab, shift), bell},
      {"Ctrl+PrtSc", named_key(PcKey::print_screen, ctrl), bell},
      {"Ctrl+G", ctrl_letter('g'), bell},
      {"Ctrl+L", ctrl_letter('l'), bell},
      {"Ctrl+6", char_key(30), bell},
      {"Ctrl+minus", char_key(31), bell},
      {"Ctrl+2", char_key(0), bell},
      {"Alt+X", alt_key('x'), bell},
      {"Alt+5", alt_key('5'), bell},
      {"Alt+minus", alt_key('-'), bell},
      {"Alt+equals", alt_key('='), bell},
      {"Alt with a letter of another layout", no_code_key(pc_key::other_character, alt), bell},
      {"Shift+F1", named_key(PcKey::f1, shift), bell},
      {"Ctrl+F10", named_key(PcKey::f10, ctrl), bell},
      {"Alt+F12", named_key(PcKey::f12, alt), bell},
      {"a", char_key('a'), ordinary},
      {"blank", char_key(' '), ordinary},
      {"~", char_key('~'), ordinary},
      {"code 132", char_key(132), ordinary},
      {"code 224 typed on the keypad", char_key(224), ordinary},
      {"code 255", char_key(255), ordinary},
      {"Ctrl+Backspace", char_key(127), ordinary},
      {"Ctrl+A", ctrl_letter('a'), ordinary},
      {"Ctrl+D", ctrl_letter('d'), ordinary},
      {"Ctrl+O", ctrl_letter('o'), ordinary},
      {"Ctrl+P", ctrl_letter('p'), ordinary},
      {"Ctrl+Q", ctrl_letter('q'), ordinary},
      {"Ctrl+S", ctrl_letter('s'), ordinary},
      {"Ctrl+V", ctrl_letter('v'), ordinary},
      {"Ctrl+W", ctrl_letter('w'), ordinary},
      {"Ctrl+X", ctrl_letter('x'), ordinary},
      {"Ctrl+Y", ctrl_letter('y'), ordinary},
      {"Ctrl+Z", ctrl_letter('z'), ordinary},
      {"Alt+Enter", named_key(PcKey::enter, alt), dropped},
      {"keypad 5", named_key(PcKey::keypad_5), dropped},
      {"Alt+Left", named_key(PcKey::left, alt), dropped},
      {"Ctrl+Up", named_key(PcKey::up, ctrl), dropped},
      {"Ctrl+Ins", named_key(PcKey::insert, ctrl), dropped},
      {"Ctrl+Tab", named_key(PcKey::tab, ctrl), dropped},
      {"Alt+Backspace", named_key(PcKey::backspace, alt), dropped},
      {"Ctrl with a letter of another layout", no_code_key(pc_key::other_character, ctrl), dropped},
      {"Alt with the keypad's comma", no_code_key(pc_key::keypad_comma, alt), dropped},
      {"a release", release_of(char_key('a')), dropped},
  };
  // EXPECT lets the loop go on after a wrong row, and the name in the message tells which row it
  // was.
  for (const KeyCase& c : cases) EXPECT_EQ(edit_action_for(c.key), c.action) << c.name;
}

// A redirected byte brings no key number or modifiers, so its value decides alone. 0 is a break
// here, while key events with code 0 may also be function keys, and 0xE0 is an ordinary character,
// not the sign of a cursor key. The digit '7' is byte 55 and ordinary; byte 7 is the bell.
TEST(EditAction, RedirectedBytesActAsTheirCharacterCodes) {
  const std::pair<std::uint8_t, EditAction> cases[] = {
      {13, enter},   {10, nothing},   {27, erase},      {3, user_break}, {0, user_break},     {8, backspace},
      {9, tab},      {7, bell},       {29, left},       {28, right},     {18, switch_insert}, {'7', ordinary},
      {1, ordinary}, {127, ordinary}, {0xE0, ordinary}, {255, ordinary},
  };
  // A std::uint8_t would stream as a character, so int{byte} makes the failure message show the
  // number.
  for (const auto& [byte, action] : cases) EXPECT_EQ(edit_action_for_byte(byte), action) << int{byte};
}

}  // namespace
}  // namespace tivora
