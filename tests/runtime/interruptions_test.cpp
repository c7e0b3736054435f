#include "runtime/interruptions.hpp"

#include <gtest/gtest.h>

#include "common/run_error.hpp"
#include "support/fake_terminal.hpp"

namespace tivora {
namespace {

struct Hooked {
  FakeTerminal terminal;
  Console console{terminal};
  Interruptions interruptions{console};
  Hooked() {
    console.set_keyboard_hook(&interruptions);
    console.set_break_check(&interruptions);
  }
  // Runs check_break and tells whether it performed the break.
  bool breaks() {
    try {
      console.check_break();
    } catch (const UserBreak&) {
      return true;
    }
    return false;
  }
};

KeyEvent ctrl_num_lock() { return named_key(PcKey::num_lock, modifier::ctrl); }
KeyEvent ctrl_print_screen() { return named_key(PcKey::print_screen, modifier::ctrl); }

TEST(KeyboardHook, WhatItTakesWhileRunning) {
  struct Case {
    const char* name;
    KeyEvent key;
    bool used_up;
  };
  const Case cases[] = {
      {"Ctrl+Break", ctrl_break(), true},
      {"Ctrl+Alt+Break", named_key(PcKey::scroll_lock, modifier::ctrl | modifier::alt), true},
      {"Ctrl+Num Lock", ctrl_num_lock(), true},
      {"Ctrl+Alt+Num Lock", named_key(PcKey::num_lock, modifier::ctrl | modifier::alt), true},
      {"Ctrl+PrtSc", ctrl_print_screen(), false},
      {"letter", char_key('a'), false},
      {"Ins", named_key(PcKey::insert), false},
      {"Scroll Lock alone", named_key(PcKey::scroll_lock), false},
      {"Ctrl+C", ctrl_letter('C'), false},
  };
  for (const Case& c : cases) {
    Hooked h;
    EXPECT_EQ(h.interruptions.take(c.key), c.used_up) << c.name;
  }
}

TEST(KeyboardHook, BreakIsPerformedAtTheNextCheck) {
  Hooked h;
  h.interruptions.take(ctrl_break());
  EXPECT_TRUE(h.breaks());
  EXPECT_FALSE(h.breaks());  // taken once
  Hooked with_alt;
  with_alt.interruptions.take(named_key(PcKey::scroll_lock, modifier::ctrl | modifier::alt));
  EXPECT_FALSE(with_alt.breaks());
}

TEST(KeyboardHook, PrinterEchoSwitchesAtEachCheck) {
  Hooked h;
  h.interruptions.take(ctrl_print_screen());
  EXPECT_FALSE(h.console.screen().printer_echo);  // only a request until the check
  h.console.check_break();
  EXPECT_TRUE(h.console.screen().printer_echo);
  h.interruptions.take(ctrl_print_screen());
  h.console.check_break();
  EXPECT_FALSE(h.console.screen().printer_echo);
  // The keypad's * has the make code of Print Screen, but it is not that key.
  h.interruptions.take(keypad_key(PcKey::print_screen, modifier::ctrl));
  h.console.check_break();
  EXPECT_FALSE(h.console.screen().printer_echo);
}

TEST(KeyboardHook, PauseIgnoresModifierAndLockKeysAndALetterResumesUnseen) {
  Hooked h;
  h.terminal.keys({named_key(PcKey::left_shift), named_key(PcKey::ctrl), named_key(PcKey::alt),
                   named_key(PcKey::insert), named_key(PcKey::caps_lock), named_key(PcKey::num_lock),
                   named_key(PcKey::scroll_lock), char_key('a')});
  h.interruptions.take(ctrl_num_lock());
  EXPECT_FALSE(h.breaks());
  EXPECT_FALSE(h.interruptions.paused());
  EXPECT_EQ(h.terminal.keys_left(), 0u);             // every key was needed to resume
  EXPECT_FALSE(h.console.keyboard().key_waiting());  // and the letter is not typed
  EXPECT_GE(h.terminal.frames(), 1);                 // the screen was shown while held
}

TEST(KeyboardHook, ReleaseCountsAsAPressWhilePaused) {
  Hooked h;
  h.terminal.key(release_of(char_key('x')));
  h.interruptions.take(ctrl_num_lock());
  EXPECT_FALSE(h.breaks());
  EXPECT_EQ(h.terminal.keys_left(), 0u);
  EXPECT_FALSE(h.console.keyboard().key_waiting());
}

TEST(KeyboardHook, BreakWhilePausedOnlyResumesThenASecondBreaks) {
  Hooked h;
  h.terminal.key(ctrl_break());
  h.interruptions.take(ctrl_num_lock());
  EXPECT_FALSE(h.breaks());
  h.interruptions.take(ctrl_break());
  EXPECT_TRUE(h.breaks());
}

TEST(KeyboardHook, EchoWhilePausedSwitchesAndResumes) {
  Hooked h;
  h.terminal.key(ctrl_print_screen());
  h.interruptions.take(ctrl_num_lock());
  EXPECT_FALSE(h.breaks());
  EXPECT_TRUE(h.console.screen().printer_echo);
  EXPECT_FALSE(h.console.keyboard().key_waiting());  // not passed on while paused
}

TEST(KeyboardHook, RequestsAreTakenEchoPauseBreak) {
  // All three waiting at once: the echo switches, the pause starts, and the break, taken last,
  // ends it again, so the check breaks without waiting for a key.
  Hooked h;
  h.interruptions.take(ctrl_break());
  h.interruptions.take(ctrl_num_lock());
  h.interruptions.take(ctrl_print_screen());
  EXPECT_TRUE(h.breaks());
  EXPECT_TRUE(h.console.screen().printer_echo);
  EXPECT_FALSE(h.interruptions.paused());
}

}  // namespace
}  // namespace tivora
