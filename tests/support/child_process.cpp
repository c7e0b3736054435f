#include "support/child_process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>

extern char** environ;

namespace tivora {
namespace {

constexpr auto run_limit = std::chrono::seconds(10);

// The test's own environment without NO87, with `extra` set over it: built before the fork, so
// that the child only has to exec.
std::vector<std::string> child_environment(const Environment& extra) {
  std::vector<std::string> variables;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view variable(*entry);
    const std::string_view name = variable.substr(0, variable.find('='));
    bool replaced = name == "NO87";
    for (const auto& [extra_name, value] : extra) replaced = replaced || name == extra_name;
    if (!replaced) variables.emplace_back(variable);
  }
  for (const auto& [name, value] : extra) variables.push_back(name + "=" + value);
  return variables;
}

}  // namespace

Finished run_redirected(std::string_view input, bool from_file, const Environment& environment) {
  return run_redirected_command({built_program}, input, from_file, environment);
}

Finished run_redirected_command(const std::vector<std::string>& command, std::string_view input,
                                bool from_file, const Environment& environment) {
  Finished finished;
  int out[2];
  if (::pipe2(out, O_CLOEXEC) != 0) return finished;
  int in[2] = {-1, -1};
  if (from_file) {
    FILE* file = std::tmpfile();
    std::fwrite(input.data(), 1, input.size(), file);
    std::fflush(file);
    in[0] = ::fcntl(fileno(file), F_DUPFD_CLOEXEC, 0);
    ::lseek(in[0], 0, SEEK_SET);
    std::fclose(file);
  } else if (::pipe2(in, O_CLOEXEC) != 0) {
    return finished;
  }

  std::vector<std::string> variables = child_environment(environment);
  std::vector<char*> envp;
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);
  std::vector<char*> argv;
  for (const std::string& argument : command) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  // A child that ends before it has read all its input closes the pipe under the feeding: that
  // write fails instead of killing the test.
  static const bool broken_pipes_fail_writes = [] { return std::signal(SIGPIPE, SIG_IGN) != SIG_ERR; }();
  (void)broken_pipes_fail_writes;

  // Every descriptor is closed on exec but the two given to the child, so that the input pipe
  // ends when the test closes its end.
  const pid_t child = ::fork();
  if (child == 0) {
    std::signal(SIGPIPE, SIG_DFL);
    ::dup2(in[0], STDIN_FILENO);
    ::dup2(out[1], STDOUT_FILENO);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);

  // The input is fed from the same loop that reads the output, so that neither side can fill its
  // pipe while the other waits, and the time limit always holds.
  int feed = -1;
  if (!from_file) {
    feed = in[1];
    ::fcntl(feed, F_SETFL, O_NONBLOCK);
    if (input.empty()) {
      ::close(feed);
      feed = -1;
    }
  }
  const auto deadline = std::chrono::steady_clock::now() + run_limit;
  char bytes[4096];
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd ready[2] = {{out[0], POLLIN, 0}, {feed, POLLOUT, 0}};
    if (left.count() <= 0 || ::poll(ready, feed >= 0 ? 2 : 1, static_cast<int>(left.count())) == 0) {
      finished.timed_out = true;
      ::kill(child, SIGKILL);
      break;
    }
    if (feed >= 0 && (ready[1].revents & (POLLOUT | POLLERR | POLLHUP)) != 0) {
      const ssize_t written = ::write(feed, input.data(), input.size());
      if (written > 0) input.remove_prefix(static_cast<std::size_t>(written));
      if (written < 0 || input.empty()) {
        ::close(feed);
        feed = -1;
      }
    }
    if (ready[0].revents == 0) continue;
    const ssize_t count = ::read(out[0], bytes, sizeof bytes);
    if (count <= 0) break;
    finished.output.append(bytes, static_cast<std::size_t>(count));
  }
  if (feed >= 0) ::close(feed);
  ::close(out[0]);
  ::waitpid(child, &finished.status, 0);
  return finished;
}

::testing::AssertionResult ended_with_status(const Finished& finished, int status) {
  if (finished.timed_out)
    return ::testing::AssertionFailure() << "the program ran past its time limit and was killed";
  if (WIFSIGNALED(finished.status)) {
    return ::testing::AssertionFailure() << "the program died by signal " << WTERMSIG(finished.status);
  }
  if (!WIFEXITED(finished.status)) return ::testing::AssertionFailure() << "wait status " << finished.status;
  if (WEXITSTATUS(finished.status) != status) {
    return ::testing::AssertionFailure()
           << "exit status " << WEXITSTATUS(finished.status) << ", not " << status;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace tivora
