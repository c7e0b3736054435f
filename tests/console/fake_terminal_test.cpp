/*
 * Checks the scripted terminal that other console tests lean on: the key events its helpers build,
 * and the way a script of keys and pauses is played back. A pause holds back the keys after it
 * until a poll that waits has passed it. When the script has run out, a wait throws
 * ScriptExhausted instead of hanging, so a program that asks for too much fails its test.
 */
#include "support/fake_terminal.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace tivora {
namespace {

using std::chrono::milliseconds;

struct KeyCase {
  const char* name;
  KeyEvent event;
  std::uint8_t code;
  std::uint8_t key;
  bool grey;
};

// One cursor key gives two events: grey Left has code 0xE0 and grey set, keypad Left has code 0
// and grey clear, both with the key pc_key::left. Character 132 comes with key 0.
TEST(FakeTerminalKeys, GiveTheCodesOfAPcKeyboard) {
  const KeyCase cases[] = {
      {"a", char_key('a'), 'a', 0x1E, false},
      {"A", char_key('A'), 'A', 0x1E, false},
      {"?", char_key('?'), '?', 0x35, false},
      {"Enter", char_key(13), 13, pc_key::enter, false},
      {"Ctrl+Enter", named_key(PcKey::enter, modifier::ctrl), 10, pc_key::enter, false},
      {"grey Enter", named_key(PcKey::keypad_enter), 13, pc_key::enter, true},
      {"Esc", char_key(27), 27, pc_key::escape, false},
      {"Ctrl+C", ctrl_letter('c'), 3, 0x2E, false},
      {"Ctrl+H", char_key(8), 8, pc_key::backspace, false},
      {"Ctrl+Backspace", char_key(127), 127, pc_key::backspace, false},
      {"Ctrl+6", char_key(30), 30, pc_key::digit_6, false},
      {"Left", named_key(PcKey::left), 0xE0, pc_key::left, true},
      {"Ctrl+Left", named_key(PcKey::left, modifier::ctrl), 0xE0, pc_key::left, true},
      {"keypad Left", keypad_key(PcKey::left), 0, pc_key::left, false},
      {"Up", named_key(PcKey::up), 0xE0, pc_key::up, true},
      {"Ins", named_key(PcKey::insert), 0xE0, pc_key::insert, true},
      {"Del", named_key(PcKey::del), 0xE0, pc_key::del, true},
      {"F1", named_key(PcKey::f1), 0, pc_key::f1, false},
      {"F10", named_key(PcKey::f10), 0, pc_key::f10, false},
      {"F12", named_key(PcKey::f12), 0, pc_key::f12, false},
      {"Shift+Tab", named_key(PcKey::tab, modifier::shift), 0, pc_key::tab, false},
      {"Alt+X", alt_key('x'), 0, 0x2D, false},
      {"grey /", named_key(PcKey::keypad_slash), '/', 0x35, true},
      {"Ctrl+Break", ctrl_break(), 0, pc_key::scroll_lock, true},
      {"code 132", char_key(132), 132, 0, false},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.event.code, c.code);
    EXPECT_EQ(c.event.key, c.key);
    EXPECT_EQ(c.event.grey, c.grey);
    EXPECT_FALSE(c.event.release);
  }
}

TEST(FakeTerminal, DeliversTheScriptInOrderThenRefusesToWait) {
  FakeTerminal terminal;
  terminal.type("ab").idle().press(PcKey::f1);
  EXPECT_EQ(terminal.poll_key(milliseconds(0))->code, 'a');
  EXPECT_EQ(terminal.poll_key(milliseconds(50))->code, 'b');
  EXPECT_FALSE(terminal.poll_key(milliseconds(0)).has_value());   // F1 comes later
  EXPECT_FALSE(terminal.poll_key(milliseconds(50)).has_value());  // the pause passes
  EXPECT_EQ(terminal.poll_key(milliseconds(0))->key, pc_key::f1);
  // With nothing left, a poll of 0 ms just finds nothing, but a wait could never end, so the next
  // one throws.
  EXPECT_FALSE(terminal.poll_key(milliseconds(0)).has_value());
  EXPECT_THROW(terminal.poll_key(milliseconds(50)), ScriptExhausted);
}

TEST(FakeTerminal, AWaitForEverPassesEveryPauseAndNeverEndsEmpty) {
  FakeTerminal terminal;
  terminal.type("a").idle().idle().type("b");
  EXPECT_EQ(terminal.poll_key(wait_forever)->code, 'a');
  EXPECT_EQ(terminal.poll_key(wait_forever)->code, 'b');
  EXPECT_THROW(terminal.poll_key(wait_forever), ScriptExhausted);
  terminal.idle();
  EXPECT_THROW(terminal.poll_key(wait_forever), ScriptExhausted) << "a pause is no event";
  terminal.idle();
  EXPECT_FALSE(terminal.poll_key(milliseconds(300)).has_value());
  EXPECT_FALSE(terminal.poll_key(milliseconds(0)).has_value());
  // Four endless waits: two that returned a and b, and two that threw. The 300 ms wait follows;
  // the poll of 0 ms after it is left out.
  const std::vector<milliseconds> asked{wait_forever, wait_forever, wait_forever, wait_forever,
                                        milliseconds(300)};
  EXPECT_EQ(terminal.wait_timeouts(), asked) << "every wait, and no poll that does not wait";
}

TEST(FakeTerminal, EndlessPollingWithoutWaitingStillEnds) {
  FakeTerminal terminal;
  // The script is empty and the loop has no exit of its own: the terminal must throw after some
  // number of fruitless polls, or a program that spins without waiting would hang its test.
  EXPECT_THROW(for (;;) terminal.poll_key(milliseconds(0)), ScriptExhausted);
}

TEST(FakeTerminal, DiscardDropsOnlyTheKeysAlreadyTyped) {
  FakeTerminal terminal;
  terminal.type("12").idle().type("x");
  terminal.discard_pending_keys();
  // The key left is x; the pause before it is not counted, yet it is still there, as the next poll
  // shows.
  EXPECT_EQ(terminal.keys_left(), 1u);
  EXPECT_FALSE(terminal.poll_key(milliseconds(50)).has_value());
  EXPECT_EQ(terminal.poll_key(milliseconds(50))->code, 'x');
  EXPECT_EQ(terminal.discards(), 1);
}

TEST(FakeTerminal, RecordsFramesAndBells) {
  FakeTerminal terminal;
  TextScreen screen;
  screen.at(1, 1).code = 'Q';
  terminal.bell();
  // A bell before the first frame records 0 frames, the one after a present records 1, so a test
  // can tell whether the picture came before the sound.
  EXPECT_EQ(terminal.frames_at_last_bell(), 0);
  terminal.present(screen);
  terminal.bell();
  EXPECT_EQ(terminal.frames(), 1);
  EXPECT_EQ(terminal.bells(), 2);
  EXPECT_EQ(terminal.frames_at_last_bell(), 1);
  EXPECT_EQ(terminal.last_frame().at(1, 1).code, 'Q');
}

}  // namespace
}  // namespace tivora
