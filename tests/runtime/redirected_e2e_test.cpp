// The built program with standard input and standard output redirected: the keys come as bytes
// from a pipe or a file and every text of the Console leaves as bytes, line ends as 13, 10.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "common/run_error.hpp"
#include "support/child_process.hpp"
#include "transcripts.hpp"

namespace tivora {
namespace {

TEST(RedirectedRun, TheTextsLeaveAsBytesAndTheNormalEndIsASuccess) {
  const std::vector<MenuTranscript> cases = menu_transcripts();
  ASSERT_EQ(::access(built_program, X_OK), 0) << built_program << " is not built";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Finished finished = run_redirected(c.input, c.from_file);
    ASSERT_TRUE(ended_with_status(finished, 0));
    EXPECT_EQ(finished.output, c.output);
  }
}

constexpr std::string_view report_prefix = " in line No line number in module TIVORA1  at address ";

// The address of the report that ends `output`, "SSSS:OOOO", or empty when it does not end with
// a report of `message`.
std::string address_of_report(const std::string& output, std::string_view message) {
  const std::string head = "\r\n" + std::string(message) + std::string(report_prefix);
  const std::size_t size = head.size() + 9 + 2;
  if (output.size() < size || output.compare(output.size() - size, head.size(), head) != 0) return {};
  if (output.compare(output.size() - 2, 2, "\r\n") != 0) return {};
  return output.substr(output.size() - 11, 9);
}

// The line of the source file where `text` first stands, counted from 1.
unsigned line_of(const char* file, std::string_view text) {
  std::ifstream in(std::string(TIVORA_SOURCE_DIR) + "/" + file);
  std::string line;
  for (unsigned number = 1; std::getline(in, line); ++number) {
    if (line.find(text) != std::string::npos) return number;
  }
  return 0;
}

std::string hex_address(CodeAddress a) {
  char text[10];
  std::snprintf(text, sizeof text, "%04X:%04X", a.segment, a.offset);
  return text;
}

TEST(RedirectedRun, AnErrorReportGoesToTheOutputAndTheProgramEndsAtOnce) {
  // The exit status is the error's number, so a script sees the failure.
  const Finished division = run_redirected("g7\r0\ry", true);
  ASSERT_TRUE(ended_with_status(division, error::division_by_zero));
  const std::string cut = "The answer is 7 Divided by 0 =";
  ASSERT_NE(division.output.find(cut + "\r\nDivision by zero" + std::string(report_prefix)),
            std::string::npos)
      << division.output;
  const std::string address = address_of_report(division.output, "Division by zero");
  ASSERT_FALSE(address.empty()) << "no closing prompt, nothing after the report: " << division.output;

  // The address names the division's place in the exercises' table: it depends on nothing but
  // the source, so every build gives the same one.
  const unsigned line = line_of("src/tutor/exercises.cpp", "quotient(");
  ASSERT_NE(line, 0u);
  EXPECT_EQ(address, hex_address(code_address_at("src/tutor/exercises.cpp", line)));

  // 0 / 0 is the same operation, raised as an overflow at the same place; the square's overflow
  // is another place.
  const Finished zero = run_redirected("g0\r0\r", true);
  EXPECT_TRUE(ended_with_status(zero, error::overflow));
  EXPECT_EQ(address_of_report(zero.output, "Overflow"), address);
  const Finished square = run_redirected("b1e200\r", true);
  EXPECT_TRUE(ended_with_status(square, error::overflow));
  EXPECT_NE(square.output.find("The Square of 1D+200 =\r\nOverflow"), std::string::npos) << square.output;
  const std::string square_address = address_of_report(square.output, "Overflow");
  EXPECT_FALSE(square_address.empty());
  EXPECT_NE(square_address, address);
}

// The report of the end of the input inside the line of `prompt`: it names the line of the
// exercises' table that holds the prompt, which is the place of its step.
std::string end_of_input_report(std::string_view prompt) {
  const std::string quoted = "\"" + std::string(prompt) + "\"";
  const unsigned line = line_of("src/tutor/exercises.cpp", quoted);
  EXPECT_NE(line, 0u) << quoted;
  return "\r\nInput past end of file" + std::string(report_prefix) +
         hex_address(code_address_at("src/tutor/exercises.cpp", line)) + "\r\n";
}

TEST(RedirectedRun, TheEndOfInputInsideALineIsAnError) {
  // The typed characters reach the output only at Enter, so nothing of the unfinished line is
  // there: the report follows the prompt's "? ".
  const std::string squared = "Enter the number you want Squared";
  const std::string first_addend = " Enter the first number of your addition problem";
  const std::string second_addend = "Enter the second number of your addition problem";
  const std::string squared_asked = menu_answered('b') + title_block() + squared + "? ";
  const std::string squared_report = end_of_input_report(squared);
  const struct {
    const char* what;
    std::string_view input;
    bool from_file;
    std::string output;
  } cases[] = {
      {"inside the first line", "b12", false, squared_asked + squared_report},
      {"before anything was typed", "b", true, squared_asked + squared_report},
      {"inside a line asked for again", "babc\r1", true,
       squared_asked + "abc\r\n\r\nRedo from start\r\n" + squared + "? " + squared_report},
      {"inside the second number", "d5\r12", false,
       menu_answered('d') + title_block() + first_addend + "? 5\r\n" + second_addend + "? " +
           end_of_input_report(second_addend)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Finished finished = run_redirected(c.input, c.from_file);
    ASSERT_TRUE(ended_with_status(finished, error::input_past_end));
    EXPECT_EQ(finished.output, c.output);
  }
}

TEST(RedirectedRun, EveryPromptNamesItsOwnPlaceAtTheEndOfInput) {
  const struct {
    std::string_view input;  // ends inside the prompt's line
    std::string_view prompt;
  } cases[] = {
      {"a", "Enter a Fahrenheit temperature "},
      {"b", "Enter the number you want Squared"},
      {"c", "Enter the number you want Cubed"},
      {"d", " Enter the first number of your addition problem"},
      {"d1\r", "Enter the second number of your addition problem"},
      {"e", "   Enter the number you want to subtract from"},
      {"e1\r", "Enter the you want to subtract from the above"},
      {"f", "      Enter the number you want to multiply"},
      {"f1\r", "Enter the number you want to multiply it by"},
      {"g", "    Enter the number you want to divide"},
      {"g1\r", "Enter the number to divide the first by"},
  };
  std::set<std::string> addresses;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.prompt);
    const Finished finished = run_redirected(c.input, true);
    EXPECT_TRUE(ended_with_status(finished, error::input_past_end));
    const std::string report = end_of_input_report(c.prompt);
    EXPECT_TRUE(finished.output.ends_with(std::string(c.prompt) + "? " + report)) << finished.output;
    addresses.insert(address_of_report(finished.output, "Input past end of file"));
  }
  EXPECT_EQ(addresses.size(), std::size(cases)) << "two prompts share an address";
}

TEST(RedirectedRun, No87MessageComesFirst) {
  const Finished finished = run_redirected("h", false, {{"NO87", "   no coprocessor"}});
  EXPECT_EQ(finished.output.substr(0, 16), "no coprocessor\r\n");
  EXPECT_EQ(finished.output.substr(16), menu_answered('h') + farewell());
  const Finished blank = run_redirected("h", false, {{"NO87", "   "}});
  EXPECT_EQ(blank.output, menu_answered('h') + farewell());
}

TEST(RedirectedRun, AnInputLargerThanAPipeHoldsIsReadToTheEnd) {
  // 3, then a hundred thousand Backspaces (the first erases the 3, the rest find an empty line),
  // then 4: more than a pipe holds before the program has read any of it.
  const std::string input = "b3" + std::string(100000, '\x08') + "4\rnh";
  const Finished finished = run_redirected(input, false);
  ASSERT_TRUE(ended_with_status(finished, 0));
  EXPECT_NE(finished.output.find("The Square of 4 = 16 \r\n"), std::string::npos) << finished.output.size();
}

// Runs the program with `input` on a pipe and its standard output on a pipe whose reader has
// already gone, as in `tivora | true` once true has ended. The status as waitpid gives it, or
// empty when the program had not ended within ten seconds.
std::optional<int> run_into_closed_pipe(const std::string& input, const char* no87 = nullptr) {
  int in[2];
  int out[2];
  if (::pipe(in) != 0 || ::pipe(out) != 0) return std::nullopt;
  ::close(out[0]);
  if (::write(in[1], input.data(), input.size()) != static_cast<ssize_t>(input.size())) return std::nullopt;
  ::close(in[1]);
  const pid_t child = ::fork();
  if (child == 0) {
    // An ignored SIGPIPE would be inherited over exec and hide the fault.
    ::signal(SIGPIPE, SIG_DFL);
    ::dup2(in[0], STDIN_FILENO);
    ::dup2(out[1], STDOUT_FILENO);
    if (no87 != nullptr) {
      ::setenv("NO87", no87, 1);
    } else {
      ::unsetenv("NO87");
    }
    ::execl(built_program, built_program, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  int status = 0;
  for (int tries = 0; tries < 1000; ++tries) {
    if (::waitpid(child, &status, WNOHANG) == child) return status;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, &status, 0);
  return std::nullopt;
}

TEST(RedirectedRun, AnOutputWhoseReaderHasGoneIsNoFailure) {
  const struct {
    const char* what;
    std::string input;
    const char* no87;
    int exit_status;
  } cases[] = {
      {"the farewell", "h", nullptr, 0},
      {"an error report", "g7\r0\r", nullptr, error::division_by_zero},
      {"the NO87 message", "h", "no coprocessor", 0},
      {"more output than the buffer holds, then the end of the input", std::string(100, 'x'), nullptr, 0},
  };
  ASSERT_EQ(::access(built_program, X_OK), 0) << built_program << " is not built";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<int> status = run_into_closed_pipe(c.input, c.no87);
    ASSERT_TRUE(status.has_value()) << "the program did not end";
    EXPECT_FALSE(WIFSIGNALED(*status)) << "killed by " << strsignal(WTERMSIG(*status));
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == c.exit_status) << *status;
  }
}

}  // namespace
}  // namespace tivora
