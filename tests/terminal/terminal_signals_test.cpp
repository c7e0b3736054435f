// The signal handlers in a process of their own on a pseudo-terminal, for the ends that the
// program cannot be made to meet from outside.

#include "terminal/terminal_signals.hpp"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "runtime/pty_session.hpp"
#include "terminal/raw_mode.hpp"

namespace tivora {
namespace {

constexpr std::string_view leave_sequence = "<leave>";

volatile int deepest = INT_MAX;  // never reached, but the compiler cannot know

// Uses its own frame after the call, so that the calls cannot become a loop.
[[gnu::noinline]] int recurse(int depth) {
  volatile char frame[512];
  frame[0] = static_cast<char>(depth);
  if (depth == deepest) return 0;
  return recurse(depth + 1) + frame[0];
}

TEST(TerminalSignals, AStackOverflowGivesTheTerminalBackAndEndsByTheFault) {
  JobSetup setup;
  setup.run_instead = [] {
    raw_mode::enter(STDIN_FILENO, STDOUT_FILENO, false);
    raw_mode::set_leave_sequence(leave_sequence);
    terminal_signals::install(terminal_signals::Interrupt::break_request);
    recurse(0);
  };
  PtySession session(25, 80, {}, setup);
  ASSERT_TRUE(session.started());
  const std::optional<int> status = session.wait_exit();
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGSEGV) << "wait status " << *status;
  EXPECT_EQ(session.output(), leave_sequence);
  EXPECT_TRUE(same_modes(session.modes_now(), session.modes_before()));
}

}  // namespace
}  // namespace tivora
