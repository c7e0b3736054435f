// The built program's command line: the answers of --help and --version, and the refusal of
// anything else, each on its own stream with its own exit status, the program never started.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/child_process.hpp"

namespace tivora {
namespace {

// The status also stays -1 when the pipes can't be made. WIFEXITED is false for -1, so the tests'
// status checks fail then too.
struct Ended {
  std::string out;
  std::string err;
  int status = -1;  // as waitpid gives it; -1 when killed at the time limit
};

// The program with one argument, standard input empty, both outputs read from pipes.
Ended run_with_argument(const char* argument) {
  Ended ended;
  int out[2];
  int err[2];
  // O_CLOEXEC closes the original pipe ends at exec. The copies dup2 makes don't inherit the flag,
  // so the program keeps them as its standard streams.
  if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) return ended;
  const pid_t child = ::fork();
  if (child == 0) {
    // Reading /dev/null gives end of file at once, so a program that reads its input can't hang
    // here. If exec fails, the child ends with 127, which no test expects.
    const int nothing = ::open("/dev/null", O_RDONLY);
    ::dup2(nothing, STDIN_FILENO);
    ::dup2(out[1], STDOUT_FILENO);
    ::dup2(err[1], STDERR_FILENO);
    ::execl(built_program, built_program, argument, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(out[1]);
  ::close(err[1]);
  // One deadline covers the whole run: each poll gets only the time left, so output arriving in
  // trickles can't extend the ten seconds.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  std::vector<pollfd> open{{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  // A pipe reaches end of file only once its write ends are closed everywhere, which is why the
  // parent closed its own first.
  while (!open.empty()) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || ::poll(open.data(), open.size(), static_cast<int>(left.count())) <= 0) {
      ::kill(child, SIGKILL);
      break;
    }
    for (auto it = open.begin(); it != open.end();) {
      // A hang-up with no data sets revents too, and the read below then returns 0 and drops that
      // pipe.
      if (it->revents == 0) {
        ++it;
        continue;
      }
      char bytes[4096];
      const ssize_t count = ::read(it->fd, bytes, sizeof bytes);
      if (count <= 0) {
        it = open.erase(it);
        continue;
      }
      (it->fd == out[0] ? ended.out : ended.err).append(bytes, static_cast<std::size_t>(count));
      ++it;
    }
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // After the time limit a pipe is still listed, so the child is reaped but its status is not
  // kept.
  if (open.empty()) ended.status = status;
  ::close(out[0]);
  ::close(err[0]);
  return ended;
}

TEST(CommandLineRun, AnswersOnTheRightStreamAndEndsAtOnce) {
  ASSERT_EQ(::access(built_program, X_OK), 0) << built_program << " is not built";

  const Ended version = run_with_argument("--version");
  EXPECT_EQ(version.out, std::string("tivora ") + TIVORA_PROJECT_VERSION + "\n");
  EXPECT_EQ(version.err, "");
  EXPECT_TRUE(WIFEXITED(version.status) && WEXITSTATUS(version.status) == 0) << version.status;

  const Ended help = run_with_argument("--help");
  EXPECT_EQ(help.out.rfind("Usage: tivora [--help | --version]\n", 0), 0u) << help.out;
  EXPECT_NE(help.out.find("Ctrl+Alt+B"), std::string::npos) << "the usage names the Break key's stand-in";
  EXPECT_NE(help.out.find("docs/tivora.1"), std::string::npos) << "and where the manual is";
  EXPECT_EQ(help.err, "");
  EXPECT_TRUE(WIFEXITED(help.status) && WEXITSTATUS(help.status) == 0) << help.status;

  const Ended wrong = run_with_argument("--frobnicate");
  EXPECT_EQ(wrong.out, "") << "the program did not start";
  EXPECT_EQ(wrong.err, "tivora: unknown argument '--frobnicate'\n" + help.out);
  EXPECT_TRUE(WIFEXITED(wrong.status) && WEXITSTATUS(wrong.status) == 2) << wrong.status;
}

}  // namespace
}  // namespace tivora
