/*
 * Feeds read_key() from scripted keys or from redirected bytes and checks the string it answers,
 * which is one byte long in these cases. The tests also pin what happens around the answer: keys
 * without a character are consumed silently, the screen is presented at most once per read, and
 * the end of redirected input throws. A fresh TestConsole in each test holds the key script and
 * counts frames and waits, so a script must be queued before the read that takes it.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/run_error.hpp"
#include "support/screen_text.hpp"
#include "support/test_console.hpp"

namespace tivora {
namespace {

// Counts the polls, so a test can prove that a read made none.
struct CountingBreakCheck final : BreakCheck {
  void check_break() override { ++calls; }
  int calls = 0;
};

struct AnswerCase {
  const char* name;
  KeyEvent key;
  std::string answer;
};

TEST(ReadKey, KeysWithACharacterCodeAnswerWithIt) {
  const AnswerCase cases[] = {
      {"a", char_key('a'), "a"},
      {"A", char_key('A'), "A"},
      {"Enter", named_key(PcKey::enter), "\r"},
      {"grey Enter", named_key(PcKey::keypad_enter), "\r"},
      {"grey /", named_key(PcKey::keypad_slash), "/"},
      {"Esc", named_key(PcKey::escape), "\x1b"},
      {"Ctrl+C", ctrl_letter('C'), "\x03"},
      {"Ctrl+Enter", named_key(PcKey::enter, modifier::ctrl), "\n"},
      {"Backspace", named_key(PcKey::backspace), "\b"},
      {"Ctrl+Backspace", named_key(PcKey::backspace, modifier::ctrl), "\x7f"},
      {"Ctrl+6", char_key(30), "\x1e"},
      {"Tab", named_key(PcKey::tab), "\t"},
      {"Alt+132", char_key(132), "\x84"},
      {"Alt+255", char_key(255), "\xff"},
  };
  // A console per case keeps a leftover key from answering for the next one.
  for (const AnswerCase& c : cases) {
    SCOPED_TRACE(c.name);
    TestConsole t;
    t.terminal.key(c.key);
    EXPECT_EQ(t.console.read_key(), c.answer);
  }
}

TEST(ReadKey, KeysWithoutACharacterAreThrownAwayAndTheWaitGoesOn) {
  TestConsole t;
  // None of these may end the read, not even char_key(0) or ctrl_break(). The wait goes on across
  // the idle point to "b", and the empty queue afterwards shows that they were taken out, not left
  // for a later read.
  t.terminal.keys({named_key(PcKey::up), named_key(PcKey::down), named_key(PcKey::f1),
                   named_key(PcKey::f1, modifier::shift), named_key(PcKey::f12, modifier::alt), alt_key('x'),
                   alt_key('-'), named_key(PcKey::insert), named_key(PcKey::del),
                   named_key(PcKey::home, modifier::ctrl), keypad_key(PcKey::left),
                   named_key(PcKey::keypad_5), named_key(PcKey::tab, modifier::shift), char_key(0),
                   named_key(PcKey::enter, modifier::alt), ctrl_break(), KeyEvent{.code = 253},
                   KeyEvent{.code = 224}, KeyEvent{.code = 240}});
  t.terminal.idle().type("b");
  EXPECT_EQ(t.console.read_key(), "b");
  EXPECT_EQ(t.terminal.keys_left(), 0u);
}

TEST(ReadKey, NeverReturnsADiscardedKey) {
  TestConsole t;
  t.terminal.keys({named_key(PcKey::up), alt_key('x')});
  // With two discarded keys and nothing after them, the read asks for more and the script runs
  // out; a returned string here would mean a discarded key had leaked.
  EXPECT_THROW(t.console.read_key(), ScriptExhausted);
}

TEST(ReadKey, PresentsTheScreenOnceAndShowsNothing) {
  TestConsole t;
  t.console.locate(19, 20);
  t.console.print_text("Enter your choice ?", false);
  t.terminal.keys({named_key(PcKey::up), char_key('q')});
  // A copy, not a reference, so the later comparisons see the state before the read.
  const TextScreen before = t.screen();
  EXPECT_EQ(t.console.read_key(), "q");
  // Two keys are taken but one frame is shown: passing over the up key does not present again.
  EXPECT_EQ(t.terminal.frames(), 1);
  EXPECT_EQ(trimmed_row(t.terminal.last_frame(), 19), std::string(19, ' ') + "Enter your choice ?");
  EXPECT_FALSE(t.terminal.last_frame().display.visible);
  EXPECT_TRUE(t.screen().cells == before.cells);
  EXPECT_EQ(t.screen().cursor_column, before.cursor_column);
  EXPECT_EQ(t.screen().display, before.display);
}

TEST(ReadKey, TakesKeysTypedAheadInOrderAndNeverChecksForABreak) {
  TestConsole t;
  CountingBreakCheck check;
  t.console.set_break_check(&check);
  t.terminal.type("xy");
  EXPECT_EQ(t.console.read_key(), "x");
  EXPECT_EQ(t.console.read_key(), "y");
  EXPECT_EQ(check.calls, 0);
}

TEST(ReadKey, RedirectedInputGivesEveryByteThenEndsTheProgram) {
  TestConsole t;
  // The explicit length 5 keeps the zero byte and what follows it; without it the string would
  // stop after "x".
  StringSource input(std::string("x\0\xfd\xe0\r", 5));
  t.console.redirect_input(&input);
  EXPECT_TRUE(t.console.input_redirected());
  for (const char* expected : {"x", "\0", "\xfd", "\xe0", "\r"}) {
    // Built with length 1 so that the zero byte compares as one byte and not as an empty string.
    EXPECT_EQ(t.console.read_key(), std::string(expected, 1));
  }
  EXPECT_THROW(t.console.read_key(), ProgramEnd);
  EXPECT_EQ(t.terminal.waits(), 0);
}

TEST(ReadKey, RedirectedInputPresentsTheScreenBeforeAReadThatWaits) {
  TestConsole t;
  StringSource input("a");
  // Puts an idle point before "b", so the second read has to wait while the first does not.
  input.idle().add("b");
  t.console.redirect_input(&input);
  t.console.locate(19, 20);
  t.console.print_text("Enter your choice ?", false);
  EXPECT_EQ(t.console.read_key(), "a");
  EXPECT_EQ(t.terminal.frames(), 0);  // the byte was there
  t.console.print_text("a", false);
  EXPECT_EQ(t.console.read_key(), "b");
  EXPECT_EQ(t.terminal.frames(), 1);
  EXPECT_EQ(trimmed_row(t.terminal.last_frame(), 19), std::string(19, ' ') + "Enter your choice ?a");
}

}  // namespace
}  // namespace tivora
