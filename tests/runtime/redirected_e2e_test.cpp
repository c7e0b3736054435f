// The built program with standard input and standard output redirected: the keys come as bytes
// from a pipe or a file and every text of the Console leaves as bytes, line ends as 13, 10.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace tivora {
namespace {

constexpr const char* program = TIVORA_BINARY_DIR "/src/tivora";
constexpr auto run_limit = std::chrono::seconds(10);

struct Finished {
  std::string output;
  int status = -1;  // as waitpid gives it
  bool timed_out = false;
};

// Runs the program with `input` on standard input (through a pipe, or a file when `from_file`)
// and its standard output on a pipe; kills it when it runs past the limit.
Finished run_redirected(std::string_view input, bool from_file) {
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
    ::execl(program, program, static_cast<char*>(nullptr));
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

// The screens as the Console sends them to a redirected output: only the texts, in the order
// they are written, each line end as 13, 10. Placing and colouring send nothing.
std::string title_block() { return " TIVORA Version 1.0 \r\n   By  Ostravinel   \r\n"; }

std::string frame_line(char left, char fill, char right) {
  return std::string(12, ' ') + left + std::string(46, fill) + right + "\r\n";
}

std::string menu_until_question() {
  std::string menu = title_block();
  menu += frame_line('\xDA', '\xC4', '\xBF');
  for (int row = 7; row <= 20; ++row) menu += frame_line('\xB3', ' ', '\xB3');
  menu += frame_line('\xC0', '\xC4', '\xD9');
  menu += " M A I N   M E N U \r\n";
  for (const char* item : {" A - Convert Fahrenheit to Celsius", " B - Find the Square of a number",
                           " C - Find the Cube of a number", " D - Addition", " E - Subtraction",
                           " F - Multiplication", " G - Division", " H - EXIT TO DOS"}) {
    menu += std::string(item) + "\r\n";
  }
  return menu + "Enter your choice of functions ?";
}

// The menu answered with `key`: the key echoed after the question, then one empty line end.
std::string menu_answered(char key) { return menu_until_question() + key + "\r\n" + "\r\n"; }

std::string farewell() {
  return title_block() + "Thank you for trying this program. We hope you find\r\n" +
         "it helpful and fun to use.\r\n";
}

TEST(RedirectedRun, TheTextsLeaveAsBytesAndEveryEndIsASuccess) {
  const struct {
    const char* what;
    std::string_view input;
    bool from_file;
    std::string output;
  } cases[] = {
      {"x redraws the menu, h says farewell", "xh", false, menu_answered('x') + menu_answered('h') + farewell()},
      {"the end of the input ends the program at the next key", "x", true,
       menu_answered('x') + menu_until_question()},
      {"an empty input ends it at the first key", "", false, menu_until_question()},
      {"the farewell ends it before the rest of the input", "Hxyz", true, menu_answered('H') + farewell()},
  };
  ASSERT_EQ(::access(program, X_OK), 0) << program << " is not built";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Finished finished = run_redirected(c.input, c.from_file);
    ASSERT_FALSE(finished.timed_out);
    EXPECT_EQ(finished.output, c.output);
    ASSERT_TRUE(WIFEXITED(finished.status)) << finished.status;
    EXPECT_EQ(WEXITSTATUS(finished.status), 0);
  }
}

}  // namespace
}  // namespace tivora
