// Where the program waits with nothing coming, it asks the terminal to wait for ever: only an event
// ends such a wait, so nothing wakes the program while nobody types. The one wait with an end of
// its own is the closing prompt's short pause.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "runtime/frame.hpp"
#include "support/fake_terminal.hpp"
#include "support/screen_text.hpp"

namespace tivora {
namespace {

// The pause key, as the terminal front end reports Ctrl+Alt+S and the Pause key.
KeyEvent ctrl_num_lock() { return named_key(PcKey::num_lock, modifier::ctrl); }

TEST(Waiting, EveryWaitWithNothingComingHasNoEnd) {
  // Each script takes the Tutor to a waiting state and ends there: the fake terminal throws when
  // it is asked to wait for a key it does not hold. Pauses in the script stand for a user who
  // takes a while.
  const struct {
    const char* state;
    std::function<void(FakeTerminal&)> script;
    std::string shown;   // what the screen shows in that state
    int waits_with_end;  // waits that asked for an end of their own
  } cases[] = {
      {"the menu", [](FakeTerminal&) {}, "Enter your choice of functions ?", 0},
      {"a number line", [](FakeTerminal& t) { t.type("b").idle().type("12"); },
       "Enter the number you want Squared? 12", 0},
      {"the continuation question", [](FakeTerminal& t) { t.type("b").idle().type("12\r"); },
       "Would you like to Square another number (Y/N)", 0},
      // The key after the pause key resumes, and is not typed: the pause had it.
      {"the pause",
       [](FakeTerminal& t) { t.type("b").idle().type("1").idle().key(ctrl_num_lock()).idle().type("x"); },
       "Enter the number you want Squared? 1\n", 0},
      {"the closing prompt after Ctrl+C in a line",
       [](FakeTerminal& t) { t.type("b").idle().type("12").idle().key(ctrl_letter('c')).idle(); },
       "12*Break*\nHit any key to return to system", 1},
      {"the closing prompt after the break key at the menu",
       [](FakeTerminal& t) { t.key(ctrl_break()).idle().type("a").idle(); },
       "Hit any key to return to system", 1},
      {"the closing prompt after an error",
       [](FakeTerminal& t) { t.type("g").idle().type("7\r").idle().type("0\r").idle(); },
       "Division by zero in line", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    FakeTerminal terminal;
    c.script(terminal);
    Console console(terminal);
    EXPECT_THROW(run_framed(console), ScriptExhausted);
    const std::string shown = screen_text(console.screen());
    EXPECT_NE(shown.find(c.shown), std::string::npos) << shown;

    const std::vector<std::chrono::milliseconds>& waits = terminal.wait_timeouts();
    ASSERT_FALSE(waits.empty());
    EXPECT_EQ(waits.back(), wait_forever) << "the wait the state ends in";
    int with_end = 0;
    for (const std::chrono::milliseconds timeout : waits) {
      if (timeout != wait_forever) {
        ++with_end;
        EXPECT_LE(timeout, std::chrono::milliseconds(500)) << "a short pause, no more";
      }
    }
    EXPECT_EQ(with_end, c.waits_with_end);
  }
}

}  // namespace
}  // namespace tivora
