// Every way the built program ends, on a pseudo-terminal of 80 x 25: the farewell, the error
// reports and their closing prompt, the breaks, the pause, printer echo into a file and a kill.
// After each the terminal's modes are exactly what they were before the run.

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "pty_session.hpp"

namespace tivora {
namespace {

using namespace std::chrono_literals;

// What xterm sends for the keys the tests type.
namespace xterm {
constexpr std::string_view ctrl_alt_b = "\x1b\x02";  // stands for the Break key
constexpr std::string_view ctrl_alt_s = "\x1b\x13";  // stands for the pause key
constexpr std::string_view ctrl_alt_p = "\x1b\x10";  // stands for Ctrl+Print Screen
constexpr std::string_view ctrl_c = "\x03";
constexpr std::string_view ctrl_t = "\x14";
constexpr std::string_view backspace = "\x7f";
constexpr std::string_view home = "\x1b[H";
constexpr std::string_view insert = "\x1b[2~";
}  // namespace xterm

constexpr std::string_view closing_prompt = "Hit any key to return to system";
constexpr std::string_view squared_prompt = "Enter the number you want Squared? ";
constexpr std::string_view square_question = "Would you like to Square another number (Y/N) ";

std::string describe_status(int status) {
  if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return std::string("killed by ") + strsignal(WTERMSIG(status));
  return "status " + std::to_string(status);
}

bool cursor_at(PtySession& session, int row, int column) {
  const VtermScreen& screen = session.screen();
  return screen.cursor_visible() && screen.cursor_row() == row && screen.cursor_column() == column;
}

// The program waits at the menu.
::testing::AssertionResult at_menu(PtySession& session) {
  if (!session.started())
    return ::testing::AssertionFailure() << "the program is not built: " << program_path;
  if (!session.wait_until([&] { return session.menu_shown(); })) {
    return ::testing::AssertionFailure() << "no menu; the program wrote: " << session.output();
  }
  return ::testing::AssertionSuccess();
}

// The line editor waits with the cursor at (row, column).
::testing::AssertionResult editing_at(PtySession& session, int row, int column) {
  if (session.wait_until([&] { return cursor_at(session, row, column); }))
    return ::testing::AssertionSuccess();
  const VtermScreen& screen = session.screen();
  return ::testing::AssertionFailure()
         << "the cursor is at " << screen.cursor_row() << "," << screen.cursor_column()
         << (screen.cursor_visible() ? "" : " (hidden)") << "; row " << row << ": " << screen.row_text(row);
}

// Exercise B's prompt waits on row 8 with "12" typed from column 50.
::testing::AssertionResult twelve_typed_in_square(PtySession& session) {
  if (auto menu = at_menu(session); !menu) return menu;
  session.type("b");
  if (auto prompt = editing_at(session, 8, 50); !prompt) return prompt;
  session.type("12");
  return editing_at(session, 8, 52);
}

// The closing prompt throws away what is typed during its first moments, so a key is typed again
// and again until the program takes one, which moves the cursor to (row, 1); then the end.
std::optional<int> answer_closing_prompt(PtySession& session, int row) {
  for (int tries = 0; tries < 40; ++tries) {
    session.type("q");
    if (session.wait_until([&] { return cursor_at(session, row, 1); }, 150ms)) break;
  }
  return session.wait_exit();
}

// The exit status of the user's break: the one a shell gives a command ended by an interrupt.
constexpr int break_status = 130;

// The end as every ending but a kill gives it: the exit status of that ending (0 for the normal
// end), the cursor shown at (row, 1) in the shape it had at start, and the terminal's modes as
// before the run.
void expect_clean_end(PtySession& session, const std::optional<int>& status, int row, int exit_status = 0) {
  ASSERT_TRUE(status.has_value()) << "the program did not end";
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == exit_status)
      << describe_status(*status) << ", not exit status " << exit_status;
  const VtermScreen& screen = session.screen();
  EXPECT_TRUE(cursor_at(session, row, 1))
      << "cursor at " << screen.cursor_row() << "," << screen.cursor_column()
      << (screen.cursor_visible() ? "" : " (hidden)");
  // DECSCUSR 0 is the terminal's own shape; -1: the program never changed it.
  EXPECT_LE(screen.cursor_style(), 0) << "cursor shape " << screen.cursor_style();
  EXPECT_EQ(stty_form(session.modes_now()), stty_form(session.modes_before()));
}

// "<message> in line No line number in module TIVORA1  at address SSSS:OOOO" and blanks to the
// end of the row.
::testing::AssertionResult report_row(PtySession& session, int row, std::string_view message) {
  const std::string head = std::string(message) + " in line No line number in module TIVORA1  at address ";
  const std::string shown = session.ascii_at(row, 1, 80);
  bool matches = shown.compare(0, head.size(), head) == 0 && shown.size() >= head.size() + 9;
  for (std::size_t i = 0; matches && i < 9; ++i) {
    const char c = shown[head.size() + i];
    matches = i == 4 ? c == ':' : (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
  }
  matches = matches && shown.find_first_not_of(' ', head.size() + 9) == std::string::npos;
  if (matches) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "row " << row << ": " << shown;
}

TEST(TerminalEndings, FarewellWritesNothingAndTakesTheKeyLegendAway) {
  PtySession session;
  ASSERT_TRUE(at_menu(session));
  session.type("b");
  ASSERT_TRUE(editing_at(session, 8, 50));
  session.type(xterm::ctrl_t);
  ASSERT_TRUE(session.wait_until([&] { return session.ascii_at(25, 1, 10) == "1       2 "; }))
      << session.output();
  session.type("2\r");
  ASSERT_TRUE(session.wait_until([&] { return session.ascii_at(13, 10, 46) == square_question; }));
  session.type("n");
  ASSERT_TRUE(session.wait_until([&] { return session.menu_shown(); }));
  EXPECT_EQ(session.ascii_at(25, 65, 16), "9       10      ") << "the legend stays on the menu";
  session.type("h");
  const std::optional<int> status = session.wait_exit();

  EXPECT_EQ(session.ascii_at(8, 15, 51), "Thank you for trying this program. We hope you find");
  EXPECT_EQ(session.ascii_at(9, 15, 26), "it helpful and fun to use.");
  for (int row = 10; row <= 25; ++row)
    EXPECT_EQ(session.ascii_at(row, 1, 80), std::string(80, ' ')) << "row " << row;
  EXPECT_EQ(session.output().find(closing_prompt), std::string::npos);
  expect_clean_end(session, status, 10);
}

TEST(TerminalEndings, ArithmeticFaultReportsUnderTheCutResultLineAndWaitsForAKey) {
  struct Line {
    std::string_view typed;
    int row;  // where the editor waits for it
    int column;
  };
  const struct {
    char choice;
    std::vector<Line> lines;
    int row;  // of the result line
    std::string_view cut;
    std::string_view message;
    int number;  // the error's, and the exit status
  } cases[] = {
      {'g', {{"7\r", 8, 51}, {"0\r", 9, 51}}, 13, "The answer is 7 Divided by 0 =", "Division by zero", 11},
      {'g', {{"0\r", 8, 51}, {"0\r", 9, 51}}, 13, "The answer is 0 Divided by 0 =", "Overflow", 6},
      {'b', {{"1e200\r", 8, 50}}, 10, "The Square of 1D+200 =", "Overflow", 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.message) + " after " + c.choice);
    PtySession session;
    ASSERT_TRUE(at_menu(session));
    session.type(std::string(1, c.choice));
    for (const Line& line : c.lines) {
      ASSERT_TRUE(editing_at(session, line.row, line.column));
      session.type(line.typed);
    }
    const int report = c.row + 1;
    ASSERT_TRUE(session.wait_until([&] { return session.ascii_at(report + 2, 1, 31) == closing_prompt; }))
        << session.output();
    EXPECT_EQ(session.ascii_at(c.row, 1, 80),
              std::string(14, ' ') + std::string(c.cut) + std::string(66 - c.cut.size(), ' '));
    EXPECT_TRUE(report_row(session, report, c.message));
    EXPECT_EQ(session.ascii_at(report + 1, 1, 80), std::string(80, ' '));
    EXPECT_TRUE(session.running()) << "the prompt waits for a key";
    expect_clean_end(session, answer_closing_prompt(session, report + 3), report + 3, c.number);
  }
}

TEST(TerminalEndings, BreakKeyAtTheMenuActsAfterTheNextKey) {
  PtySession session;
  ASSERT_TRUE(at_menu(session));
  ASSERT_TRUE(session.type_and_wait_taken(xterm::ctrl_alt_b));
  session.settle(100ms);  // time to show what would happen; nothing does while the menu waits
  EXPECT_TRUE(session.running());
  EXPECT_TRUE(session.menu_shown());
  EXPECT_EQ(session.output().find("*Break*"), std::string::npos);

  session.type("x");
  ASSERT_TRUE(session.wait_until([&] { return session.ascii_at(20, 1, 31) == closing_prompt; }));
  EXPECT_EQ(session.ascii_at(19, 20, 33), "*Break*our choice of functions ? ") << "x is not echoed";
  expect_clean_end(session, answer_closing_prompt(session, 21), 21, break_status);
}

TEST(TerminalEndings, BreakWhileTypingWritesTheNoticeAfterTheTypedNumber) {
  const struct {
    const char* what;
    std::string typed;
    int signal_number;
  } cases[] = {
      {"the Break key", std::string(xterm::ctrl_alt_b), 0},
      {"Ctrl+C", std::string(xterm::ctrl_c), 0},
      {"Ctrl+C with the cursor at the start", std::string(xterm::home) + std::string(xterm::ctrl_c), 0},
      {"SIGINT from outside", "", SIGINT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PtySession session;
    ASSERT_TRUE(twelve_typed_in_square(session));
    if (c.signal_number != 0) session.send_signal(c.signal_number);
    session.type(c.typed);
    ASSERT_TRUE(session.wait_until([&] { return session.ascii_at(9, 1, 31) == closing_prompt; }))
        << session.screen().row_text(8);
    EXPECT_EQ(session.ascii_at(8, 15, 45), std::string(squared_prompt) + "12*Break* ");
    expect_clean_end(session, answer_closing_prompt(session, 10), 10, break_status);
  }
}

TEST(TerminalEndings, PauseHoldsTheLineUntilALetterWhichIsNotTyped) {
  PtySession session;
  ASSERT_TRUE(at_menu(session));
  session.type("b");
  ASSERT_TRUE(editing_at(session, 8, 50));
  session.type("1");
  ASSERT_TRUE(editing_at(session, 8, 51));
  // Each key is typed once the program has read the one before, as a hand types them. While
  // held, Insert does nothing (it would switch to insert mode, and the cursor to a block), and
  // the letter only resumes.
  for (std::string_view key : {xterm::ctrl_alt_s, xterm::insert, std::string_view("a")}) {
    ASSERT_TRUE(session.type_and_wait_taken(key));
  }
  session.type("2");
  ASSERT_TRUE(session.wait_until([&] { return session.ascii_at(8, 50, 4).find('2') != std::string::npos; }));
  EXPECT_EQ(session.ascii_at(8, 15, 40), std::string(squared_prompt) + "12   ");
  EXPECT_TRUE(editing_at(session, 8, 52));
  EXPECT_EQ(session.screen().cursor_shape(), VtCursorShape::underline) << "still in overwrite mode";

  session.type("\r");
  ASSERT_TRUE(session.wait_until([&] { return session.ascii_at(13, 10, 46) == square_question; }));
  EXPECT_EQ(session.ascii_at(10, 15, 23), "The Square of 12 = 144 ");
  session.type("n");
  ASSERT_TRUE(session.wait_until([&] { return session.menu_shown(); }));
  session.type("h");
  expect_clean_end(session, session.wait_exit(), 10);
}

// A file of its own in the temporary directory, removed at the end of the test.
class TemporaryFile {
 public:
  TemporaryFile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tivora-printer-XXXXXX").string();
    const int fd = ::mkstemp(pattern.data());
    if (fd >= 0) {
      ::close(fd);
      path_ = pattern;
    }
  }
  ~TemporaryFile() {
    if (!path_.empty()) std::filesystem::remove(path_);
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  const std::string& path() const { return path_; }
  std::string content() const {
    std::ifstream in(path_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

 private:
  std::string path_;
};

TEST(TerminalEndings, PrinterEchoSwitchedOnWhileTypingAndOffAtTheQuestion) {
  TemporaryFile printer;
  ASSERT_FALSE(printer.path().empty());
  PtySession session(25, 80, {{"TIVORA_PRINTER", printer.path()}});
  ASSERT_TRUE(at_menu(session));
  session.type("b");
  ASSERT_TRUE(editing_at(session, 8, 50));
  session.type("1");
  ASSERT_TRUE(editing_at(session, 8, 51));
  // The line editor rings the bell for Ctrl+Print Screen, then waits again, and there printer
  // echo switches on.
  const int bells = session.screen().bells();
  session.type(xterm::ctrl_alt_p);
  ASSERT_TRUE(session.wait_until([&] { return session.screen().bells() > bells; }));
  session.type(std::string("3") + std::string(xterm::backspace) + "2");
  ASSERT_TRUE(
      session.wait_until([&] { return session.ascii_at(8, 50, 3) == "12 " && cursor_at(session, 8, 52); }));
  session.type("\r");
  ASSERT_TRUE(session.wait_until([&] { return session.ascii_at(13, 10, 46) == square_question; }));
  // At the question it switches off at the step after the answer key, before the key's echo.
  session.type(xterm::ctrl_alt_p);
  session.type("n");
  ASSERT_TRUE(session.wait_until([&] { return session.menu_shown(); }));
  session.type("h");
  expect_clean_end(session, session.wait_exit(), 10);

  EXPECT_EQ(printer.content(), "12\r\nThe Square of 12 = 144 \r\n" + std::string(square_question));
}

TEST(TerminalEndings, TerminateEndsByThatSignalWhereverTheProgramWaits) {
  const struct {
    const char* where;
    std::string typed;  // after 12 at exercise B's prompt
    int prompt_row;     // of the closing prompt, when it waits there
  } cases[] = {
      {"typing", "", 0},
      {"paused", std::string(xterm::ctrl_alt_s), 0},
      {"at the closing prompt", std::string(xterm::ctrl_alt_b), 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    PtySession session;
    ASSERT_TRUE(twelve_typed_in_square(session));
    ASSERT_TRUE(session.type_and_wait_taken(c.typed));
    if (c.prompt_row != 0) {
      ASSERT_TRUE(
          session.wait_until([&] { return session.ascii_at(c.prompt_row, 1, 31) == closing_prompt; }));
    }
    session.send_signal(SIGTERM);
    const std::optional<int> status = session.wait_exit();
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM) << describe_status(*status);
    EXPECT_EQ(session.ascii_at(8, 15, 37), std::string(squared_prompt) + "12")
        << "the screen keeps what it showed";
    EXPECT_TRUE(session.screen().cursor_visible());
    EXPECT_LE(session.screen().cursor_style(), 0) << "cursor shape " << session.screen().cursor_style();
    EXPECT_EQ(stty_form(session.modes_now()), stty_form(session.modes_before()));
  }
}

}  // namespace
}  // namespace tivora
