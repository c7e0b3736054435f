#include "web/dom_keys.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/fake_terminal.hpp"

namespace tivora {
namespace {

struct DomCase {
  const char* code;
  const char* key;
  std::uint8_t modifiers;
  std::optional<KeyEvent> expected;
};

std::optional<KeyEvent> pc_event(const char* code, const char* key, std::uint8_t modifiers = 0,
                                 bool release = false, bool alt_graph = false) {
  const auto terminal_key = dom_terminal_key({code, key, modifiers, alt_graph, release});
  if (!terminal_key) return std::nullopt;
  return pc_key_event(*terminal_key);
}

KeyEvent with_key(KeyEvent event, std::uint8_t key) {
  event.key = key;
  return event;
}

constexpr std::uint8_t shift = modifier::shift;
constexpr std::uint8_t ctrl = modifier::ctrl;
constexpr std::uint8_t alt = modifier::alt;

TEST(DomKeys, GiveThePcKeyAndTheCharacterOfTheLayout) {
  const DomCase cases[] = {
      // Characters on the US layout, as the PC gives them.
      {"KeyA", "a", 0, char_key('a')},
      {"KeyA", "A", shift, char_key('A')},
      {"Digit1", "1", 0, char_key('1')},
      {"Digit1", "!", shift, char_key('!')},
      {"Period", ".", 0, char_key('.')},
      {"Minus", "-", 0, char_key('-')},
      {"Space", " ", 0, char_key(' ')},
      {"KeyE", "E", shift, char_key('E')},
      // Another layout's characters, on the keys where they stand: the key number is the place.
      {"Digit2", "\xC3\xA9", 0, KeyEvent{130, 0x03, false, 0, false}},     // é on a French 2
      {"Semicolon", "\xC3\xB6", 0, KeyEvent{148, 0x27, false, 0, false}},  // ö on a German key
      {"KeyQ", "a", 0, with_key(char_key('a'), 0x10)},                     // a on a French Q
      // A character the code page lacks types nothing; Ctrl and Alt with it give code 0 only
      // where the PC would, never a key that could be taken for another.
      {"KeyE", "\xE2\x82\xAC", 0, std::nullopt},  // €
      // Control codes and Alt.
      {"KeyC", "c", ctrl, ctrl_letter('c')},
      {"KeyX", "x", alt, alt_key('x')},
      {"Enter", "Enter", 0, named_key(PcKey::enter)},
      {"Enter", "Enter", ctrl, named_key(PcKey::enter, ctrl)},
      {"NumpadEnter", "Enter", 0, named_key(PcKey::keypad_enter)},
      {"Escape", "Escape", 0, named_key(PcKey::escape)},
      {"Backspace", "Backspace", 0, named_key(PcKey::backspace)},
      {"Backspace", "Backspace", ctrl, named_key(PcKey::backspace, ctrl)},
      {"Tab", "Tab", 0, named_key(PcKey::tab)},
      {"Tab", "Tab", shift, named_key(PcKey::tab, shift)},
      // The grey block and the F-keys.
      {"ArrowLeft", "ArrowLeft", 0, named_key(PcKey::left)},
      {"ArrowRight", "ArrowRight", ctrl, named_key(PcKey::right, ctrl)},
      {"Home", "Home", 0, named_key(PcKey::home)},
      {"End", "End", ctrl, named_key(PcKey::end, ctrl)},
      {"Insert", "Insert", 0, named_key(PcKey::insert)},
      {"Delete", "Delete", 0, named_key(PcKey::del)},
      {"PageUp", "PageUp", 0, named_key(PcKey::page_up)},
      {"F1", "F1", 0, named_key(PcKey::f1)},
      {"F10", "F10", alt, named_key(PcKey::f10, alt)},
      {"F12", "F12", 0, named_key(PcKey::f12)},
      // The keypad: digits with Num Lock on (the browser's key is the digit), the cursor block's
      // twins without it.
      {"Numpad7", "7", 0, KeyEvent{'7', pc_key::home, false, 0, false}},
      {"Numpad7", "Home", 0, keypad_key(PcKey::home)},
      {"Numpad1", "End", 0, keypad_key(PcKey::end)},
      {"NumpadDecimal", "Delete", 0, keypad_key(PcKey::del)},
      {"NumpadDecimal", ".", 0, KeyEvent{'.', pc_key::del, false, 0, false}},
      {"NumpadAdd", "+", 0, KeyEvent{'+', pc_key::keypad_plus, false, 0, false}},
      {"NumpadDivide", "/", 0, named_key(PcKey::keypad_slash)},
      // Keys without a character and keys the PC lacks.
      {"CapsLock", "CapsLock", 0, named_key(PcKey::caps_lock)},
      {"ShiftLeft", "Shift", shift, named_key(PcKey::left_shift, shift)},
      {"MetaLeft", "Meta", 0, std::nullopt},
      {"ContextMenu", "ContextMenu", 0, std::nullopt},
      {"KeyA", "Dead", 0, std::nullopt},
      {"", "Unidentified", 0, std::nullopt},
  };
  for (const DomCase& c : cases) {
    EXPECT_EQ(pc_event(c.code, c.key, c.modifiers), c.expected) << c.code << " " << c.key;
  }
}

TEST(DomKeys, AltGraphTypesTheCharacterWithoutCtrlOrAlt) {
  // A German AltGr+Q types @, reported as Ctrl+Alt with the key "@".
  EXPECT_EQ(pc_event("KeyQ", "@", ctrl | alt, false, true), (KeyEvent{'@', 0x10, false, 0, false}));
  // Without AltGr, Ctrl+Alt+Q is no character.
  EXPECT_EQ(pc_event("KeyQ", "q", ctrl | alt)->code, 0);
}

TEST(DomKeys, BreakPauseAndEchoAreTheInterruptionKeys) {
  const KeyEvent break_key = *pc_event("Pause", "Pause", ctrl);
  EXPECT_EQ(break_key.key, pc_key::scroll_lock);
  EXPECT_TRUE(break_key.has(modifier::ctrl));
  EXPECT_EQ(break_key.code, 0);

  const KeyEvent pause = *pc_event("Pause", "Pause");
  EXPECT_EQ(pause.key, pc_key::num_lock);
  EXPECT_TRUE(pause.has(modifier::ctrl));

  const KeyEvent scroll_lock = *pc_event("ScrollLock", "ScrollLock", ctrl);
  EXPECT_EQ(scroll_lock.key, pc_key::scroll_lock);
  EXPECT_TRUE(scroll_lock.has(modifier::ctrl));

  const KeyEvent echo = *pc_event("PrintScreen", "PrintScreen", ctrl);
  EXPECT_EQ(echo.key, pc_key::print_screen);
  EXPECT_TRUE(echo.has(modifier::ctrl));
  // The stand-in where the browser keeps Print Screen.
  EXPECT_EQ(*pc_event("KeyP", "p", ctrl | alt), echo);

  // The PC sends no release for Break and Pause; Print Screen's release is there.
  EXPECT_EQ(pc_event("Pause", "Pause", ctrl, true), std::nullopt);
  EXPECT_EQ(pc_event("Pause", "Pause", 0, true), std::nullopt);
  EXPECT_TRUE(pc_event("PrintScreen", "PrintScreen", ctrl, true)->release);
}

TEST(DomKeys, ReleasesAreReportedAsReleases) {
  const std::optional<KeyEvent> release = pc_event("KeyA", "a", 0, true);
  ASSERT_TRUE(release);
  EXPECT_EQ(*release, release_of(char_key('a')));
  EXPECT_EQ(*pc_event("AltLeft", "Alt", 0, true), release_of(named_key(PcKey::alt)));
}

}  // namespace
}  // namespace tivora
