// A long redirected session through the built program: a thousand exercise rounds over every
// exercise, with menu redraws, upper-case choices, rejected lines and answers that only ask
// again, read across many input blocks. Each round must give its own result line, in order, and
// the session must end with the farewell and exit status 0.

#include <sys/wait.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "support/child_process.hpp"

namespace tivora {
namespace {

constexpr int session_rounds = 1000;
constexpr std::string_view farewell_end = "it helpful and fun to use.\r\n";

// Lines that do not convert; the second also writes "Overflow" before "Redo from start".
constexpr std::string_view bad_lines[] = {"abc", "1e400", "1,2"};

// A number item as the result line shows it: its sign place, the digits, one blank.
std::string item(long long value) {
  std::string text(1, value < 0 ? '-' : ' ');
  text += std::to_string(value < 0 ? -value : value);
  text += ' ';
  return text;
}

struct Round {
  std::vector<std::string> typed;
  std::string result_line;
};

// Round `round` of the exercise chosen by `key`: the lines typed and the result line they give.
// Whole numbers keep every result exact; the divisors are never 0.
Round round_of(char key, int round) {
  const long long x = round % 401 - 200;
  const long long y = round % 7 + 1;
  const std::string xs = std::to_string(x);
  const std::string ys = std::to_string(y);
  switch (key) {
    case 'a': {
      static const Round temperatures[] = {
          {{"212"}, " 212 F= 100 C"},
          {{"-40"}, "-40 F=-40 C"},
          {{"32"}, " 32 F= 0 C"},
          {{"98.6"}, " 98.59999999999999 F= 36.99999999999999 C"},
      };
      return temperatures[static_cast<std::size_t>(round) % std::size(temperatures)];
    }
    case 'b': return {{xs}, "The Square of" + item(x) + "=" + item(x * x)};
    case 'c': return {{xs}, "The Cube of" + item(x) + "=" + item(x * x * x)};
    case 'd': return {{xs, ys}, "The sum of" + item(x) + "+" + item(y) + "=" + item(x + y)};
    case 'e': return {{xs, ys}, "The difference of" + item(x) + "-" + item(y) + "=" + item(x - y)};
    case 'f': return {{xs, ys}, "The answer is" + item(x) + "X" + item(y) + "=" + item(x * y)};
    default:
      return {{std::to_string(x * y), ys},
              "The answer is" + item(x * y) + "Divided by" + item(y) + "=" + item(x)};
  }
}

struct Session {
  std::string input;
  std::vector<std::string> result_lines;
  int bad_lines = 0;
  int overflows = 0;
};

// Every exercise in turn for 1 to 5 rounds answered y or Y, then n or N back to the menu; now and
// then a choice in upper case, a key that draws the menu again, a rejected line before the first
// number and an answer that is neither Y nor N. It ends with h.
Session long_session() {
  Session session;
  int round = 0;
  for (int visit = 0; round < session_rounds; ++visit) {
    const char key = "abcdefg"[visit % 7];
    if (visit % 4 == 3) session.input += 'x';
    session.input += visit % 3 == 2 ? static_cast<char>(key - 'a' + 'A') : key;
    const int visit_rounds = 1 + visit % 5;
    for (int run = 0; run < visit_rounds && round < session_rounds; ++run, ++round) {
      if (round % 37 == 36) {
        const std::string_view bad = bad_lines[static_cast<std::size_t>(round / 37) % std::size(bad_lines)];
        session.input += std::string(bad) + '\r';
        ++session.bad_lines;
        if (bad == "1e400") ++session.overflows;
      }
      const Round expected = round_of(key, round);
      for (const std::string& line : expected.typed) session.input += line + '\r';
      session.result_lines.push_back(expected.result_line);
      if (round % 11 == 10) session.input += '?';
      const bool last = run + 1 == visit_rounds || round + 1 == session_rounds;
      session.input += last ? "nN"[round % 2] : "yY"[round % 2];
    }
  }
  session.input += 'h';
  return session;
}

std::vector<std::string> output_lines(std::string_view output) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < output.size();) {
    const std::size_t end = output.find("\r\n", start);
    const std::size_t stop = end == std::string_view::npos ? output.size() : end;
    lines.emplace_back(output.substr(start, stop - start));
    start = stop + 2;
  }
  return lines;
}

TEST(LongSession, EveryRoundGivesItsResultLineInOrderAndTheSessionEndsWithTheFarewell) {
  const Session session = long_session();
  ASSERT_GT(session.input.size(), 4096u) << "the input should cross a read block";
  for (const bool from_file : {true, false}) {
    SCOPED_TRACE(from_file ? "from a file" : "from a pipe");
    const Finished finished = run_redirected(session.input, from_file);
    ASSERT_TRUE(ended_with_status(finished, 0));
    EXPECT_TRUE(finished.output.ends_with(farewell_end));

    std::vector<std::string> result_lines;
    int redos = 0;
    int overflows = 0;
    for (const std::string& line : output_lines(finished.output)) {
      if (line.find('=') != std::string::npos) result_lines.push_back(line);
      redos += line == "Redo from start";
      overflows += line == "Overflow";
    }
    ASSERT_EQ(result_lines.size(), session.result_lines.size());
    for (std::size_t i = 0; i < result_lines.size(); ++i) {
      if (result_lines[i] != session.result_lines[i]) {
        ADD_FAILURE() << "round " << i << ": \"" << result_lines[i] << "\", not \"" << session.result_lines[i]
                      << "\"";
        break;
      }
    }
    EXPECT_EQ(redos, session.bad_lines);
    EXPECT_EQ(overflows, session.overflows);
  }
}

}  // namespace
}  // namespace tivora
