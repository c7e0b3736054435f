// The built program on a pseudo-terminal: what the user sees, the keys it gets, and the terminal
// it leaves behind on every way out.

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "pty_session.hpp"

namespace tivora {
namespace {

using namespace std::chrono_literals;

std::string describe_status(int status) {
  if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return std::string("killed by ") + strsignal(WTERMSIG(status));
  return "status " + std::to_string(status);
}

// The end by exiting with `exit_status`: 0 for the normal end, 130 after the break.
void expect_exit(const std::optional<int>& status, int exit_status = 0) {
  ASSERT_TRUE(status.has_value()) << "the program did not end";
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == exit_status)
      << describe_status(*status) << ", not exit status " << exit_status;
}

// Raw mode: every key byte reaches the program, nothing is echoed or translated.
bool is_raw(const termios& modes) {
  return (modes.c_lflag & (ECHO | ICANON | ISIG | IEXTEN)) == 0 && (modes.c_iflag & (IXON | ICRNL)) == 0;
}
void expect_raw(const termios& modes) { EXPECT_TRUE(is_raw(modes)); }

// The keyboard protocol's push with the program's flags, and its pop.
constexpr std::string_view keyboard_push = "\x1b[>27u";
constexpr std::string_view keyboard_pop = "\x1b[<u";
// The keypad's transmit and local modes.
constexpr std::string_view keypad_transmit = "\x1b[?1h\x1b=";
constexpr std::string_view keypad_local = "\x1b[?1l\x1b>";

TEST(TerminalRun, TheFarewellStaysAndTheTerminalIsAsBefore) {
  PtySession session;
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.wait_until([&] { return session.menu_shown(); })) << session.output();
  expect_raw(session.modes_now());
  EXPECT_FALSE(session.screen().cursor_visible()) << "the cursor is hidden while the menu waits";

  session.type("h");
  expect_exit(session.wait_exit());

  VtermScreen& screen = session.screen();
  EXPECT_TRUE(session.row_has(2, " TIVORA Version 1.0 "));
  EXPECT_EQ(session.ascii_at(8, 15, 51), "Thank you for trying this program. We hope you find");
  EXPECT_EQ(session.ascii_at(9, 15, 26), "it helpful and fun to use.");
  EXPECT_FALSE(session.row_has(6, "M A I N")) << "the menu was cleared";
  EXPECT_EQ(screen.cursor_row(), 10);
  EXPECT_EQ(screen.cursor_column(), 1);
  EXPECT_TRUE(screen.cursor_visible());
  EXPECT_TRUE(same_modes(session.modes_now(), session.modes_before()));
}

TEST(TerminalRun, AKillRestoresTheTerminalAndEndsByThatSignal) {
  // Every signal whose default action ends a process; SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGSYS and
  // SIGTRAP from outside stand for faults of the program's own.
  const std::vector<int> signals{SIGTERM, SIGHUP,    SIGQUIT,   SIGUSR1,      SIGUSR2, SIGSEGV,
                                 SIGBUS,  SIGFPE,    SIGILL,    SIGSYS,       SIGTRAP, SIGABRT,
                                 SIGALRM, SIGPROF,   SIGVTALRM, SIGXCPU,      SIGXFSZ, SIGIO,
                                 SIGPWR,  SIGSTKFLT, SIGRTMIN,  SIGRTMIN + 1, SIGRTMAX};
  for (int signal_number : signals) {
    SCOPED_TRACE(strsignal(signal_number));
    PtySession session(25, 80, {}, {.speaks_keyboard_protocol = true});
    ASSERT_TRUE(session.wait_until([&] {
      return session.menu_shown() && session.output().find(keyboard_push) != std::string::npos;
    })) << session.output();
    session.send_signal(signal_number);
    const std::optional<int> status = session.wait_exit();
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == signal_number) << describe_status(*status);
    EXPECT_TRUE(same_modes(session.modes_now(), session.modes_before()));
    const std::string& output = session.output();
    EXPECT_NE(output.find(keyboard_pop, output.find(keyboard_push)), std::string::npos)
        << "the protocol is popped";
    EXPECT_TRUE(session.screen().cursor_visible());
    EXPECT_TRUE(session.menu_shown()) << "the screen keeps what it showed";
  }
}

TEST(TerminalRun, AHangUpIgnoredAtStartStaysIgnored) {
  // As under nohup: SIGHUP ends nothing. When the terminal then goes away, the program has no
  // keys left to wait for and ends as at the end of its input.
  {
    PtySession session(25, 80, {}, {.ignored_signals = {SIGHUP}});
    ASSERT_TRUE(session.wait_until([&] { return session.menu_shown(); }));
    session.send_signal(SIGHUP);
    session.settle();
    ASSERT_TRUE(session.running());
    session.type("h");
    expect_exit(session.wait_exit());
    EXPECT_TRUE(same_modes(session.modes_now(), session.modes_before()));
  }
  {
    PtySession session(25, 80, {}, {.ignored_signals = {SIGHUP}});
    ASSERT_TRUE(session.wait_until([&] { return session.menu_shown(); }));
    session.hang_up();
    expect_exit(session.wait_exit());
  }
}

TEST(TerminalRun, AKillEndsTheProgramWhileTheTerminalTakesNoOutput) {
  const struct {
    const char* what;
    bool repaint_waiting;  // the program waits to write a repaint when the kill comes
  } cases[] = {{"at the menu", false}, {"with a repaint waiting to be written", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PtySession session(25, 80, {}, {.speaks_keyboard_protocol = true});
    ASSERT_TRUE(session.wait_until(
        [&] { return session.menu_shown() && session.output().find(keyboard_push) != std::string::npos; }));
    session.stop_output();
    if (c.repaint_waiting) {
      session.resize(26, 81);
      ASSERT_TRUE(session.wait_until([&] { return session.waits_in_system_call(SYS_write); }));
    }
    session.send_signal(SIGTERM);
    const std::optional<int> status = session.wait_exit();
    ASSERT_TRUE(status.has_value()) << "the kill did not end the program";
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM) << describe_status(*status);
    EXPECT_TRUE(same_modes(session.modes_now(), session.modes_before()));
    session.restart_output();
  }
}

TEST(TerminalRun, AStopGivesTheTerminalBackAndTheContinueRepaints) {
  PtySession session(25, 80, {}, {.speaks_keyboard_protocol = true});
  ASSERT_TRUE(session.wait_until(
      [&] { return session.menu_shown() && session.output().find(keyboard_push) != std::string::npos; }));

  session.send_signal(SIGTSTP);
  ASSERT_TRUE(session.wait_stopped());
  session.settle(50ms);
  EXPECT_TRUE(same_modes(session.modes_now(), session.modes_before()));
  EXPECT_TRUE(session.screen().cursor_visible());
  const std::size_t at_stop = session.output().size();
  EXPECT_NE(session.output().rfind(keyboard_pop), std::string::npos) << "the protocol is popped";
  EXPECT_NE(session.output().rfind(keypad_local), std::string::npos) << "the keypad is back in local mode";

  // Meanwhile the shell writes over the screen.
  session.screen().feed("\x1b[H\x1b[2J$ fg\r\n");
  session.send_signal(SIGCONT);
  ASSERT_TRUE(session.wait_until([&] { return session.menu_shown(); })) << "the whole menu is drawn again";
  EXPECT_FALSE(session.row_has(1, "$ fg"));
  expect_raw(session.modes_now());
  EXPECT_NE(session.output().find(keyboard_push, at_stop), std::string::npos)
      << "the protocol is pushed again";
  EXPECT_NE(session.output().find(keypad_transmit, at_stop), std::string::npos)
      << "the keypad is in transmit mode again";

  session.type("h");
  expect_exit(session.wait_exit());
  EXPECT_TRUE(same_modes(session.modes_now(), session.modes_before()));
}

// SIGSTOP gives nothing back, but the shell may have set the keypad to local mode before its fg.
TEST(TerminalRun, TheKeypadIsInTransmitModeAgainAfterAContinue) {
  PtySession session;
  ASSERT_TRUE(session.wait_until([&] { return session.menu_shown(); }));
  session.send_signal(SIGSTOP);
  ASSERT_TRUE(session.wait_stopped());
  const std::size_t at_stop = session.output().size();
  session.send_signal(SIGCONT);
  EXPECT_TRUE(session.wait_until([&] {
    return session.output().find(keypad_transmit, at_stop) != std::string::npos;
  })) << "the keypad is left as the shell put it";
  session.type("h");
  expect_exit(session.wait_exit());
}

TEST(TerminalRun, RawModeComesBackAtTheContinueWhateverTheProgramIsDoing) {
  PtySession session;
  ASSERT_TRUE(session.wait_until([&] { return session.menu_shown(); }));
  // The program waits to write a repaint, and goes on waiting after the continue.
  session.stop_output();
  session.resize(26, 81);
  ASSERT_TRUE(session.wait_until([&] { return session.waits_in_system_call(SYS_write); }));
  session.send_signal(SIGTSTP);
  ASSERT_TRUE(session.wait_stopped());
  EXPECT_TRUE(same_modes(session.modes_now(), session.modes_before()));

  session.send_signal(SIGCONT);
  EXPECT_TRUE(session.wait_until([&] { return is_raw(session.modes_now()); }))
      << "Ctrl+C, Ctrl+\\ and Ctrl+Z would raise their signals meanwhile";
  // After the keypad's transmit mode has had its short time to go out.
  EXPECT_TRUE(session.wait_until([&] { return session.waits_in_system_call(SYS_write); }));
  session.restart_output();
  ASSERT_TRUE(session.wait_until([&] { return session.menu_shown(); }));
  session.type("h");
  expect_exit(session.wait_exit());
  EXPECT_TRUE(same_modes(session.modes_now(), session.modes_before()));
}

TEST(TerminalRun, ClosedStandardDescriptorsAreAnEndedInputAndAnOutputToNowhere) {
  const struct {
    const char* what;
    std::vector<int> closed;
  } cases[] = {
      {"input", {STDIN_FILENO}},
      {"input and output", {STDIN_FILENO, STDOUT_FILENO}},
      {"all three", {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}},
      {"output", {STDOUT_FILENO}},
      {"output and error", {STDOUT_FILENO, STDERR_FILENO}},
      {"error", {STDERR_FILENO}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.what) + " closed");
    const auto closed = [&](int fd) {
      return std::find(c.closed.begin(), c.closed.end(), fd) != c.closed.end();
    };
    PtySession session(25, 80, {}, {.closed_descriptors = c.closed});
    ASSERT_TRUE(session.started());
    if (!closed(STDIN_FILENO)) {
      // The keys come from the terminal: the farewell's, once the program reads them.
      ASSERT_TRUE(session.wait_until([&] { return is_raw(session.modes_now()); }));
      session.type("h");
    }
    // A closed input ends at once, at the menu's key.
    expect_exit(session.wait_exit());
    if (closed(STDOUT_FILENO)) {
      EXPECT_EQ(session.output(), "") << "nothing can be shown";
    } else if (closed(STDIN_FILENO)) {
      EXPECT_TRUE(session.menu_shown());
    } else {
      EXPECT_TRUE(session.row_has(9, "it helpful and fun to use."));
    }
    EXPECT_TRUE(same_modes(session.modes_now(), session.modes_before()));
  }
}

// A scroll of rows 1 to 24 sets the terminal's scroll region; the moves drawn after it, such as
// the key legend's on row 25, still land where they should.
TEST(TerminalRun, TheKeyLegendStaysOnRow25AfterTheScreenScrolled) {
  PtySession session;
  ASSERT_TRUE(session.wait_until([&] { return session.menu_shown(); })) << session.output();
  for (const std::string_view key : {"a", "\x14", "\r", "n", "x", "a", "\r", "z", "y"})
    ASSERT_TRUE(session.type_and_wait_taken(key)) << key;
  ASSERT_TRUE(session.wait_until([&] { return session.row_has(10, "Enter a Fahrenheit temperature ?"); }));
  session.settle();
  EXPECT_TRUE(session.row_has(25, "1       2       3")) << session.screen().row_text(25);
  EXPECT_EQ(session.screen().row_text(24), std::string(80, ' '));
  session.type("\x02");
}

// A window of 80 x 24 that never grows runs the whole program: it shows rows 1 to 24 while row
// 25 is blank and rows 2 to 25 while the key legend stands there.
TEST(TerminalRun, AWindowOf24RowsRunsTheProgram) {
  PtySession session(24, 80);
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.wait_until([&] { return session.menu_shown(); })) << session.output();
  EXPECT_NE(session.output().find("\x1b[8;25;80t"), std::string::npos) << "the terminal is asked to grow";
  EXPECT_EQ(session.output().find("Please make the window"), std::string::npos);

  const std::string prompt = "Enter the number you want Squared? ";
  session.type("b");
  ASSERT_TRUE(session.wait_until([&] { return session.ascii_at(8, 15, 35) == prompt; }));
  session.type("\x14");  // Ctrl+T: the legend on row 25, the view one row down
  ASSERT_TRUE(session.wait_until([&] {
    return session.ascii_at(7, 15, 35) == prompt && session.row_has(24, "1       2       3");
  })) << session.screen().row_text(7);
  session.type("12");
  ASSERT_TRUE(session.wait_until([&] { return session.ascii_at(7, 15, 37) == prompt + "12"; }));
  EXPECT_EQ(session.screen().cursor_row(), 7);
  EXPECT_EQ(session.screen().cursor_column(), 52);

  // Grown to 25 rows, all 25 show; back at 24, the view again.
  session.resize(25, 80);
  ASSERT_TRUE(session.wait_until([&] {
    return session.ascii_at(8, 15, 37) == prompt + "12" && session.row_has(25, "1       2       3");
  }));
  EXPECT_EQ(session.screen().row_text(7), std::string(80, ' '));
  session.resize(24, 80);
  ASSERT_TRUE(session.wait_until([&] {
    return session.ascii_at(7, 15, 37) == prompt + "12" && session.row_has(24, "1       2       3");
  }));

  session.type("\r");
  ASSERT_TRUE(session.wait_until([&] { return session.row_has(9, "The Square of 12 = 144"); }))
      << session.screen().row_text(9);
  session.type("n");
  ASSERT_TRUE(session.wait_until([&] {
    return session.row_has(5, "M A I N   M E N U") && session.row_has(14, "H - EXIT TO DOS") &&
           session.row_has(24, "1       2       3");
  }));
  session.type("h");
  expect_exit(session.wait_exit());
  EXPECT_TRUE(session.row_has(8, "Thank you for trying this program.")) << "the legend is gone with it";
}

// However often the size changes, and whatever it says, the picture that stays is the one the
// last size asks for.
TEST(TerminalRun, ManySizesInABlinkEndInThePictureOfTheLast) {
  const int sizes[][2] = {{24, 80}, {23, 80}, {0, 0}, {25, 80}, {24, 120}, {10, 40}, {0, 80}, {30, 100}};
  PtySession session;
  ASSERT_TRUE(session.wait_until([&] { return session.menu_shown(); })) << session.output();
  session.type("b");
  const std::string prompt = "Enter the number you want Squared? ";
  ASSERT_TRUE(session.wait_until([&] { return session.ascii_at(8, 15, 35) == prompt; }));
  session.type("\x14");
  for (const auto& [last_rows, last_columns] : {std::pair{24, 80}, std::pair{23, 80}, std::pair{26, 81}}) {
    for (int round = 0; round < 5; ++round) {
      for (const auto& size : sizes) session.resize(size[0], size[1]);
    }
    session.resize(last_rows, last_columns);
    SCOPED_TRACE(std::to_string(last_columns) + " x " + std::to_string(last_rows));
    if (last_rows < 24) {
      ASSERT_TRUE(
          session.wait_until([&] { return session.row_has(1, "Please make the window at least 80 x 25"); }));
      continue;
    }
    const int first = last_rows == 24 ? 2 : 1;  // the legend on row 25
    ASSERT_TRUE(session.wait_until([&] {
      return session.ascii_at(9 - first, 15, 35) == prompt &&
             session.row_has(26 - first, "1       2       3");
    })) << session.screen().row_text(9 - first);
    session.settle();
    for (int row = 1; row <= last_rows; ++row) {
      const bool written = row == 3 - first || row == 4 - first || row == 9 - first || row == 26 - first;
      if (!written) {
        EXPECT_EQ(session.screen().row_text(row), std::string(static_cast<std::size_t>(last_columns), ' '))
            << "row " << row;
      }
    }
  }
  session.type("12\r");
  ASSERT_TRUE(session.wait_until([&] { return session.row_has(10, "The Square of 12 = 144"); }));
  session.type("nh");
  expect_exit(session.wait_exit());
}

TEST(TerminalRun, ASmallWindowShowsANoticeUntilItIsLargeEnough) {
  PtySession session(23, 80);
  ASSERT_TRUE(session.wait_until([&] { return session.row_has(1, "80 x 25"); })) << session.output();
  EXPECT_TRUE(session.row_has(2, "80 x 23"));
  EXPECT_TRUE(session.row_has(3, "Ctrl+Alt+B ends the program"));
  EXPECT_FALSE(session.menu_shown());
  EXPECT_NE(session.output().find("\x1b[8;25;80t"), std::string::npos) << "the terminal is asked to grow";

  // Typed at the notice, Esc would open exercise A as soon as the window is large enough.
  ASSERT_TRUE(session.type_and_wait_taken("\x1b"));
  session.resize(25, 80);
  ASSERT_TRUE(session.wait_until([&] { return session.menu_shown(); }));
  EXPECT_FALSE(session.row_has(1, "80 x 25"));
  session.settle();
  EXPECT_TRUE(session.menu_shown()) << "the Esc was thrown away";

  session.type("h");
  expect_exit(session.wait_exit());
}

TEST(TerminalRun, TheBreakKeyEndsTheProgramAtTheSmallWindowsNotice) {
  PtySession session(23, 80);
  ASSERT_TRUE(session.wait_until([&] { return session.row_has(3, "Ctrl+Alt+B"); })) << session.output();
  session.type("\x1b\x02");
  expect_exit(session.wait_exit(), 130);
  EXPECT_TRUE(session.row_has(4, "*Break*"));
  EXPECT_TRUE(same_modes(session.modes_now(), session.modes_before()));
  EXPECT_TRUE(session.screen().cursor_visible());
  EXPECT_EQ(session.screen().cursor_row(), 5);
}

TEST(TerminalRun, ALocaleWithoutUtf8GetsAsciiAndTheLineDrawingSet) {
  for (const char* locale : {"C", "en_US.ISO-8859-1"}) {
    SCOPED_TRACE(locale);
    PtySession session(25, 80, {{"LC_ALL", locale}});
    ASSERT_TRUE(session.wait_until([&] { return session.menu_shown(); })) << session.output();
    EXPECT_EQ(session.screen().cell(6, 13).glyph, U'┌');
    EXPECT_EQ(session.screen().cell(20, 60).glyph, U'│');
    session.type("h");
    expect_exit(session.wait_exit());
    const std::string& output = session.output();
    EXPECT_TRUE(std::all_of(output.begin(), output.end(), [](char c) {
      return static_cast<unsigned char>(c) < 0x80;
    })) << "nothing but ASCII";
    const std::size_t line_drawing = output.rfind("\x1b(0");
    ASSERT_NE(line_drawing, std::string::npos);
    EXPECT_NE(output.find("\x1b(B", line_drawing), std::string::npos) << "the terminal is left in ASCII";
  }
}

TEST(TerminalRun, ControlKeysReachTheProgramAsKeys) {
  // With the terminal's own handling on, these would interrupt, quit, stop, freeze the output,
  // quote the next key or echo as "^C".
  const struct {
    const char* what;
    std::string bytes;
  } keys[] = {{"Ctrl+C", "\x03"},  {"Ctrl+S", "\x13"}, {"Ctrl+Q", "\x11"}, {"Ctrl+Z", "\x1a"},
              {"Ctrl+\\", "\x1c"}, {"Ctrl+V", "\x16"}, {"Enter", "\r"},    {"Ctrl+J", "\n"}};
  PtySession session;
  ASSERT_TRUE(session.wait_until([&] { return session.menu_shown(); }));
  for (const auto& key : keys) {
    SCOPED_TRACE(key.what);
    session.type(key.bytes);
    session.settle();
    ASSERT_TRUE(session.running());
    // Each key redraws the menu, which looks the same; its echo never stays.
    EXPECT_TRUE(session.menu_shown());
    EXPECT_EQ(session.ascii_at(19, 52, 8), std::string(8, ' '));
  }
  session.type("h");
  ASSERT_TRUE(session.wait_until([&] { return session.row_has(9, "it helpful and fun to use."); }))
      << "the output still flows after Ctrl+S, and h is not quoted by Ctrl+V";
  expect_exit(session.wait_exit());
}

TEST(TerminalRun, AnInterruptFromOutsideIsTheBreakKey) {
  PtySession session;
  ASSERT_TRUE(session.wait_until([&] { return session.menu_shown(); }));
  session.send_signal(SIGINT);
  session.settle();
  EXPECT_TRUE(session.menu_shown()) << "the menu's wait does not look for the break";

  session.type("x");
  ASSERT_TRUE(session.wait_until([&] { return session.row_has(20, "Hit any key to return to system"); }));
  EXPECT_EQ(session.ascii_at(19, 20, 33), "*Break*our choice of functions ? ") << "the key is not echoed";
  // The closing prompt throws away the keys typed during its first moments: type until it ends.
  std::optional<int> status;
  for (int tries = 0; tries < 30 && !status; ++tries) {
    session.type("q");
    status = session.wait_exit(300ms);
  }
  expect_exit(status, 130);
  EXPECT_TRUE(same_modes(session.modes_now(), session.modes_before()));
}

// The program alone on a terminal whose slave side the test keeps, to read after the end what
// the program left in the terminal's input queue. With `speaks_protocol` the terminal answers
// the keyboard protocol's query as one that knows it. The bytes left, or "(no end)".
std::string left_in_input_after(std::string_view typed_at_menu, bool speaks_protocol) {
  int master = -1;
  int slave = -1;
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  if (::openpty(&master, &slave, nullptr, nullptr, &size) != 0) return "(no terminal)";
  const pid_t child = ::fork();
  if (child == 0) {
    ::setsid();
    ::ioctl(slave, TIOCSCTTY, 0);
    for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) ::dup2(slave, fd);
    ::setenv("TERM", "xterm-256color", 1);
    ::unsetenv("COLORTERM");
    ::unsetenv("NO87");
    ::execl(program_path, program_path, static_cast<char*>(nullptr));
    ::_exit(127);
  }

  VtermScreen screen;
  std::string output;
  bool flags_sent = false;
  const auto show = [&] {
    pollfd ready{master, POLLIN, 0};
    char bytes[8192];
    if (::poll(&ready, 1, 20) <= 0) return;
    const ssize_t count = ::read(master, bytes, sizeof bytes);
    if (count <= 0) return;
    output.append(bytes, static_cast<std::size_t>(count));
    screen.feed(std::string_view(bytes, static_cast<std::size_t>(count)));
    std::string replies;
    if (speaks_protocol && !flags_sent && output.find("\x1b[?u") != std::string::npos) {
      replies = "\x1b[?0u";
      flags_sent = true;
    }
    replies += screen.replies();
    [[maybe_unused]] const ssize_t written = ::write(master, replies.data(), replies.size());
  };
  const auto deadline = std::chrono::steady_clock::now() + default_limit;
  while (std::chrono::steady_clock::now() < deadline &&
         screen.row_text(19).find("Enter your choice of functions ?") == std::string::npos) {
    show();
  }
  [[maybe_unused]] const ssize_t typed = ::write(master, typed_at_menu.data(), typed_at_menu.size());
  int status = 0;
  bool ended = false;
  while (!ended && std::chrono::steady_clock::now() < deadline) {
    show();
    ended = ::waitpid(child, &status, WNOHANG) == child;
  }
  std::string left = ended ? "" : "(no end)";
  if (!ended) {
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
  }
  // Read as the next program would, in raw mode, without waiting.
  termios raw{};
  ::tcgetattr(slave, &raw);
  ::cfmakeraw(&raw);
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  ::tcsetattr(slave, TCSANOW, &raw);
  char bytes[64];
  for (ssize_t count; ended && (count = ::read(slave, bytes, sizeof bytes)) > 0;) {
    left.append(bytes, static_cast<std::size_t>(count));
  }
  ::close(master);
  ::close(slave);
  return left;
}

TEST(TerminalRun, KeysTypedAfterTheFarewellsKeyStayForTheNextProgram) {
  ASSERT_EQ(::access(program_path, X_OK), 0) << program_path << " is not built";
  EXPECT_EQ(left_in_input_after("hxyz", false), "xyz");
  EXPECT_EQ(left_in_input_after("h\x1b[Ax", false), "\x1b[Ax") << "a key's sequence stays whole";
  // With the keyboard protocol the keys come in its own form, which the next program would not
  // read as keys: they go with it.
  EXPECT_EQ(left_in_input_after("hxyz", true), "");
}

}  // namespace
}  // namespace tivora
