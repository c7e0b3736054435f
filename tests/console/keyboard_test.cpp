/*
 * Drives a Keyboard over a scripted FakeTerminal and checks what ends up in its queue. An event
 * goes from the terminal through the hook, if one is set, and then into the queue or away:
 * releases, shift and lock keys are seen by the hook but not queued. Events are fetched only as
 * they are asked for, so the tests also count what is left in the terminal.
 */
#include "console/keyboard.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "support/fake_terminal.hpp"

namespace tivora {
namespace {

using std::chrono::milliseconds;

// Records every event it sees and uses up the key it is told to.
struct RecordingHook final : KeyboardHook {
  bool take(const KeyEvent& event) override {
    seen.push_back(event);
    return event.code == taken_code && !event.release;
  }
  std::vector<KeyEvent> seen;
  // The scripts here hold no code 255, so a hook left at this value uses up nothing.
  std::uint8_t taken_code = 0xFF;
};

// take also fetches presses that have already arrived, so after a pump of one event this loop
// empties the terminal up to the next pause.
std::string queued_codes(Keyboard& keyboard) {
  std::string codes;
  while (auto event = keyboard.take()) codes.push_back(static_cast<char>(event->code));
  return codes;
}

TEST(Keyboard, QueuesPressesButNotReleasesOrShiftAndLockKeys) {
  FakeTerminal terminal;
  terminal.keys({named_key(PcKey::left_shift, modifier::shift), char_key('A'), release_of(char_key('A')),
                 release_of(named_key(PcKey::left_shift)), named_key(PcKey::ctrl, modifier::ctrl),
                 named_key(PcKey::alt, modifier::alt), named_key(PcKey::caps_lock),
                 named_key(PcKey::num_lock), named_key(PcKey::scroll_lock), named_key(PcKey::pause),
                 char_key('b'), named_key(PcKey::f1)});
  Keyboard keyboard(terminal);
  keyboard.pump(milliseconds(100));
  // F1 has code 0, so the length is given: without it the string would end before that zero.
  EXPECT_EQ(queued_codes(keyboard), std::string("Ab\0", 3));
}

TEST(Keyboard, HookSeesEveryEventFirstAndMayUseItUp) {
  FakeTerminal terminal;
  const std::vector<KeyEvent> script{char_key('a'), release_of(char_key('a')), char_key('x'),
                                     named_key(PcKey::ctrl, modifier::ctrl), char_key('b')};
  for (const KeyEvent& event : script) terminal.key(event);
  RecordingHook hook;
  hook.taken_code = 'x';
  Keyboard keyboard(terminal);
  keyboard.set_hook(&hook);
  keyboard.pump(milliseconds(100));
  EXPECT_EQ(queued_codes(keyboard), "ab");
  EXPECT_EQ(hook.seen, script);
}

// Plain Scroll Lock and Pause are not queued at all; with Ctrl they wait, like Ctrl+Break, as one
// and the same default event, without their own key number or modifiers.
TEST(Keyboard, CtrlBreakLeftByTheHookWaitsAsCodeZeroKeyZero) {
  // Ctrl+Break of the enhanced keyboard, the old one's Ctrl+Scroll Lock, and Ctrl+Pause.
  for (const KeyEvent& key : {ctrl_break(), named_key(PcKey::scroll_lock, modifier::ctrl),
                              named_key(PcKey::pause, modifier::ctrl)}) {
    FakeTerminal terminal;
    terminal.key(key);
    Keyboard keyboard(terminal);
    keyboard.pump(milliseconds(100));
    EXPECT_EQ(keyboard.take(), KeyEvent{}) << int{key.key};
  }
}

TEST(Keyboard, PumpTakesWhatArrivedTogetherAndStopsAtAPause) {
  FakeTerminal terminal;
  terminal.type("abc").idle().type("d");
  Keyboard keyboard(terminal);
  keyboard.pump(milliseconds(100));
  EXPECT_EQ(queued_codes(keyboard), "abc");
  keyboard.pump(milliseconds(100));  // the pause passes
  EXPECT_FALSE(keyboard.key_waiting());
  keyboard.pump(milliseconds(100));
  EXPECT_EQ(queued_codes(keyboard), "d");
}

TEST(Keyboard, KeysStayInTheTerminalUntilTheProgramAsksForThem) {
  FakeTerminal terminal;
  terminal.keys({char_key('a'), release_of(char_key('a')), char_key('b'), char_key('c'), char_key('d')});
  RecordingHook hook;
  Keyboard keyboard(terminal);
  keyboard.set_hook(&hook);

  keyboard.pump(milliseconds(100));  // one event, however many have arrived
  EXPECT_EQ(terminal.keys_left(), 4u);
  EXPECT_TRUE(keyboard.key_waiting());
  EXPECT_EQ(terminal.keys_left(), 4u) << "a waits in the queue: nothing more is taken";
  EXPECT_EQ(keyboard.take()->code, 'a');

  // The next press is taken from the terminal when it is asked for, the release before it
  // through the hook on the way.
  EXPECT_TRUE(keyboard.key_waiting());
  // Five events less a, its release and b leave c and d; the hook has seen the three that were
  // taken.
  EXPECT_EQ(terminal.keys_left(), 2u);
  EXPECT_EQ(hook.seen.size(), 3u);
  EXPECT_EQ(keyboard.take()->code, 'b');
  EXPECT_EQ(keyboard.take()->code, 'c');
  EXPECT_EQ(terminal.keys_left(), 1u) << "d stays for whatever runs next";
}

TEST(Keyboard, DiscardEmptiesTheQueueAndTheTerminal) {
  FakeTerminal terminal;
  terminal.type("ab").idle().type("cd").idle().type("e");
  Keyboard keyboard(terminal);
  keyboard.pump(milliseconds(100));
  keyboard.pump(milliseconds(100));
  keyboard.pump(milliseconds(100));  // a, b, then the pause passes
  keyboard.discard();                // "cd" has been typed but not yet read
  EXPECT_FALSE(keyboard.key_waiting());
  EXPECT_EQ(terminal.discards(), 1);
  // Only e is left: it stands behind the second pause, so it was not typed yet when discard ran.
  EXPECT_EQ(terminal.keys_left(), 1u);
}

}  // namespace
}  // namespace tivora
