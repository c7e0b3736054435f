// The Windows program under wine with standard input and standard output redirected: the same
// bytes in give the same bytes out as the POSIX program, and the same exit status; the answers to
// the command line in the system's line ends.

#include <sys/stat.h>
#include <sys/wait.h>

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/transcripts.hpp"
#include "support/child_process.hpp"

namespace tivora {
namespace {

// Runs the Windows program under wine and holds its output and exit status against two references:
// the expected transcripts, and a live run of the POSIX program on the same input. Both tests go
// through run_windows, and the fixture skips them where wine has no prepared prefix.
constexpr const char* wine = TIVORA_WINE;
constexpr const char* windows_program = TIVORA_WINDOWS_PROGRAM;

// The environment is taken by value, so the added WINEDEBUG stays out of the caller's list; -all
// turns off wine's own debug messages.
Finished run_windows(std::string_view input, bool from_file, Environment environment = {}) {
  environment.emplace_back("WINEDEBUG", "-all");
  return run_redirected_command({wine, windows_program}, input, from_file, environment);
}

Finished run_windows_with(const std::string& argument) {
  return run_redirected_command({wine, windows_program, argument}, "", false, {{"WINEDEBUG", "-all"}});
}

class WindowsRedirected : public ::testing::Test {
 protected:
  void SetUp() override {
    // The prefix is made once by the test that prepares it; without it wine cannot start here.
    const char* prefix = std::getenv("WINEPREFIX");
    struct stat found {};
    // The null test comes first because a std::string cannot be built from a null pointer. A skip
    // in SetUp keeps the test body from running.
    if (prefix == nullptr || ::stat((std::string(prefix) + "/system.reg").c_str(), &found) != 0) {
      GTEST_SKIP() << "wine cannot start: no prepared prefix at "
                   << (prefix != nullptr ? prefix : "(WINEPREFIX unset)");
    }
  }
};

TEST_F(WindowsRedirected, TheTranscriptsAreThePosixPrograms) {
  const std::vector<MenuTranscript> cases = menu_transcripts();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Finished finished = run_windows(c.input, c.from_file);
    ASSERT_TRUE(ended_with_status(finished, 0));
    EXPECT_EQ(finished.output, c.output);
  }
}

TEST_F(WindowsRedirected, ExercisesReportsAndEndsGiveTheSameBytes) {
  // The first input is split after \x1b because a hex escape takes every hex digit that follows
  // and would swallow the 7.
  const struct {
    const char* what;
    std::string_view input;
    bool from_file;
    Environment environment;
  } cases[] = {
      {"every exercise once, with edits and a line asked for again",
       "a98.6\rnb12\rnc3\rnd2\r3\rne4\r10\rnf6\r7\rng1\r4\rnbabc\r1e400\r5\ryz\x1b"
       "7\rnh",
       true,
       {}},
      {"a division by zero and its report", "g7\r0\ry", true, {}},
      {"an overflow from a pipe", "b1e200\r", false, {}},
      {"the end of the input inside a line", "d5\r12", false, {}},
      {"the NO87 message first", "h", false, {{"NO87", "   no coprocessor"}}},
      {"code page 437 bytes and control codes echoed", "\x84\x07\t\x0c\x1bh", true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Finished posix = run_redirected(c.input, c.from_file, c.environment);
    const Finished windows = run_windows(c.input, c.from_file, c.environment);
    ASSERT_FALSE(posix.timed_out);
    // WEXITSTATUS has a meaning only after a normal exit, so this must hold before the POSIX
    // status can serve as the expected one.
    ASSERT_TRUE(WIFEXITED(posix.status)) << posix.status;
    EXPECT_TRUE(ended_with_status(windows, WEXITSTATUS(posix.status)));
    EXPECT_EQ(windows.output, posix.output);
  }
}

TEST_F(WindowsRedirected, TheCommandLineIsAnsweredInTheSystemsLineEnds) {
  const Finished version = run_windows_with("--version");
  EXPECT_TRUE(ended_with_status(version, 0));
  EXPECT_EQ(version.output, std::string("tivora ") + TIVORA_PROJECT_VERSION + "\r\n");

  const Finished help = run_windows_with("--help");
  EXPECT_TRUE(ended_with_status(help, 0));
  EXPECT_TRUE(help.output.starts_with("Usage: tivora [--help | --version]\r\n\r\n")) << help.output;
  std::size_t line_feeds = 0;
  for (std::size_t at = 0; (at = help.output.find('\n', at)) != std::string::npos; ++at) {
    ++line_feeds;
    EXPECT_EQ(help.output[at - 1], '\r') << "the line feed at " << at;
  }
  EXPECT_GT(line_feeds, 5u);

  const Finished wrong = run_windows_with("--frobnicate");
  EXPECT_TRUE(ended_with_status(wrong, 2));
  EXPECT_EQ(wrong.output, "") << "the error goes to standard error, and the program does not start";
}

}  // namespace
}  // namespace tivora
