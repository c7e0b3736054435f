#include "support/child_process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

#include <gtest/gtest.h>

namespace tivora {

namespace {
constexpr auto run_limit = std::chrono::seconds(10);
}  // namespace

Finished run_redirected(std::string_view input, bool from_file, const Environment& environment) {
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

  // Every descriptor is closed on exec but the two given to the child, so that the input pipe
  // ends when the test closes its end.
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(in[0], STDIN_FILENO);
    ::dup2(out[1], STDOUT_FILENO);
    ::unsetenv("NO87");
    for (const auto& [name, value] : environment) ::setenv(name.c_str(), value.c_str(), 1);
    ::execl(built_program, built_program, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  if (!from_file) {
    EXPECT_EQ(::write(in[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
    ::close(in[1]);
  }

  const auto deadline = std::chrono::steady_clock::now() + run_limit;
  char bytes[4096];
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd ready{out[0], POLLIN, 0};
    if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) == 0) {
      finished.timed_out = true;
      ::kill(child, SIGKILL);
      break;
    }
    const ssize_t count = ::read(out[0], bytes, sizeof bytes);
    if (count <= 0) break;
    finished.output.append(bytes, static_cast<std::size_t>(count));
  }
  ::close(out[0]);
  ::waitpid(child, &finished.status, 0);
  return finished;
}

}  // namespace tivora
