#include "console/edit_action.hpp"

#include <array>

namespace tivora {
namespace {

using enum EditAction;

// Character codes 0 to 31: Ctrl with a letter gives the letter's place in the alphabet, Ctrl with
// [ \ ] 6 - gives 27 to 31. Enter, Tab, Backspace and Esc give the codes of Ctrl+M, I, H and [.
// Code 0 is a key without a character code and is looked up by its make code instead.
constexpr std::array<EditAction, 32> control_actions = {
    dropped,        // 0
    ordinary,       // 1  Ctrl+A
    word_left,      // 2  Ctrl+B
    user_break,     // 3  Ctrl+C
    ordinary,       // 4  Ctrl+D
    delete_to_end,  // 5  Ctrl+E
    word_right,     // 6  Ctrl+F
    bell,           // 7  Ctrl+G
    backspace,      // 8  Backspace, Ctrl+H
    tab,            // 9  Tab, Ctrl+I
    nothing,        // 10 Ctrl+Enter, Ctrl+J
    home,           // 11 Ctrl+K
    bell,           // 12 Ctrl+L
    enter,          // 13 Enter, Ctrl+M
    end,            // 14 Ctrl+N
    ordinary,       // 15 Ctrl+O
    ordinary,       // 16 Ctrl+P
    ordinary,       // 17 Ctrl+Q
    switch_insert,  // 18 Ctrl+R
    ordinary,       // 19 Ctrl+S
    switch_legend,  // 20 Ctrl+T
    erase,          // 21 Ctrl+U
    ordinary,       // 22 Ctrl+V
    ordinary,       // 23 Ctrl+W
    ordinary,       // 24 Ctrl+X
    ordinary,       // 25 Ctrl+Y
    ordinary,       // 26 Ctrl+Z
    erase,          // 27 Esc, Ctrl+[
    right,          // 28 Ctrl+backslash
    left,           // 29 Ctrl+]
    bell,           // 30 Ctrl+6
    bell,           // 31 Ctrl+minus
};

// A key's action alone, with Shift, with Ctrl and with Alt (Alt wins over Ctrl, Ctrl over Shift).
struct ModifiedActions {
  EditAction plain;
  EditAction shift;
  EditAction ctrl;
  EditAction alt;
};

// The letters of other layouts (é, ä, д) count as letters: Alt with them is Alt with a letter.
bool is_letter_key(std::uint8_t key) {
  return (key >= 0x10 && key <= 0x19) ||  // Q W E R T Y U I O P
         (key >= 0x1E && key <= 0x26) ||  // A S D F G H J K L
         (key >= 0x2C && key <= 0x32) ||  // Z X C V B N M
         key == pc_key::other_character;
}

bool is_function_key(std::uint8_t key) {
  return (key >= pc_key::f1 && key <= pc_key::f10) || key == pc_key::f11 || key == pc_key::f12;
}

// Keys without a character code, by make code.
ModifiedActions actions_of_key(std::uint8_t key) {
  if (is_function_key(key)) return {function_key, bell, bell, bell};
  if (is_letter_key(key) || (key >= pc_key::digit_1 && key <= pc_key::equals)) {
    // Alt with a letter, a digit, minus or equals; Ctrl+2 is the one Ctrl key among them.
    const EditAction ctrl = key == pc_key::digit_2 ? bell : dropped;
    return {dropped, dropped, ctrl, bell};
  }
  switch (key) {
    case pc_key::left: return {left, left, word_left, dropped};
    case pc_key::right: return {right, right, word_right, dropped};
    case pc_key::home: return {home, home, bell, dropped};
    case pc_key::end: return {end, end, delete_to_end, dropped};
    case pc_key::up:
    case pc_key::down: return {bell, bell, dropped, dropped};
    case pc_key::page_up:
    case pc_key::page_down: return {bell, bell, bell, dropped};
    case pc_key::insert: return {switch_insert, switch_insert, dropped, dropped};
    case pc_key::del: return {del, del, dropped, dropped};
    case pc_key::tab: return {bell, bell, dropped, dropped};  // Tab without its code is Shift+Tab
    case pc_key::print_screen: return {dropped, dropped, bell, dropped};
    default: return {dropped, dropped, dropped, dropped};
  }
}

}  // namespace

EditAction edit_action_for(const KeyEvent& key) {
  if (key.release) return dropped;
  if (is_queued_break(key)) return user_break;  // Ctrl+Break that the keyboard hook did not take
  const bool no_character = key.code == 0 || (key.code == 0xE0 && key.grey);
  if (!no_character) return key.code < control_actions.size() ? control_actions[key.code] : ordinary;
  const ModifiedActions actions = actions_of_key(key.key);
  if (key.has(modifier::alt)) return actions.alt;
  if (key.has(modifier::ctrl)) return actions.ctrl;
  if (key.has(modifier::shift)) return actions.shift;
  return actions.plain;
}

EditAction edit_action_for_byte(std::uint8_t byte) { return edit_action_for(KeyEvent{.code = byte}); }

bool switches_insert_off(EditAction action) {
  switch (action) {
    case enter:
    case left:
    case right:
    case home:
    case end:
    case word_left:
    case word_right:
    case delete_to_end:
    case erase:
    case user_break:
    case nothing: return true;
    default: return false;
  }
}

}  // namespace tivora
