// The POSIX terminal in the test process, on a pseudo-terminal whose master side stands for the
// user's terminal: the bytes it receives, the keys it delivers, the modes it sets and gives back.

#include "terminal/posix_terminal.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>

#include <gtest/gtest.h>

#include "posix/stdio_streams.hpp"

namespace tivora {
namespace {

using namespace std::chrono_literals;

struct Pty {
  int master = -1;
  int slave = -1;

  explicit Pty(int rows = 25, int columns = 80) {
    const winsize size = size_of(rows, columns);
    ::openpty(&master, &slave, nullptr, nullptr, &size);
  }
  ~Pty() {
    ::close(master);
    ::close(slave);
  }
  Pty(const Pty&) = delete;
  Pty& operator=(const Pty&) = delete;

  TerminalOptions options() const { return {.input_fd = slave, .output_fd = slave}; }

  // The window takes a new size. The terminal is not the test's controlling terminal, so the
  // kernel tells nobody: the test sends itself the signal.
  void resize(int rows, int columns) const {
    const winsize size = size_of(rows, columns);
    ::ioctl(master, TIOCSWINSZ, &size);
    ::kill(::getpid(), SIGWINCH);
  }

  static winsize size_of(int rows, int columns) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    return size;
  }

  void type(std::string_view bytes) const {
    ASSERT_EQ(::write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  // What the program wrote to the terminal, until nothing more came for a moment.
  std::string written() const {
    std::string bytes;
    char block[4096];
    pollfd ready{master, POLLIN, 0};
    while (::poll(&ready, 1, 50) > 0) {
      const ssize_t count = ::read(master, block, sizeof block);
      if (count <= 0) break;
      bytes.append(block, static_cast<std::size_t>(count));
    }
    return bytes;
  }
};

termios modes_of(int fd) {
  termios modes{};
  ::tcgetattr(fd, &modes);
  return modes;
}

bool same_flags(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && a.c_cc[VMIN] == b.c_cc[VMIN] && a.c_cc[VTIME] == b.c_cc[VTIME];
}

TextScreen screen_with(std::string_view text) {
  TextScreen screen;
  for (std::size_t i = 0; i < text.size(); ++i)
    screen.at(1, static_cast<int>(i) + 1).code = static_cast<std::uint8_t>(text[i]);
  screen.display.visible = false;
  return screen;
}

// How often a thread of this process has gone to sleep of its own accord, and whether it sleeps
// now: a thread blocked in a wait is in state S.
struct Sleeps {
  long count = -1;
  bool asleep = false;
};

Sleeps sleeps_of(pid_t thread) {
  Sleeps sleeps;
  const std::string task = "/proc/self/task/" + std::to_string(thread);
  std::ifstream status(task + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("voluntary_ctxt_switches:", 0) == 0) sleeps.count = std::stol(line.substr(24));
  }
  std::ifstream stat(task + "/stat");
  const std::string fields((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const std::size_t name_end = fields.rfind(')');
  sleeps.asleep = name_end != std::string::npos && fields.compare(name_end + 1, 3, " S ") == 0;
  return sleeps;
}

// Waits until `thread` has gone to sleep again since it had slept `count` times, and is asleep;
// gives the new count (or the last seen after a long wait, which only weakens the test).
long await_next_sleep(pid_t thread, long count) {
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  Sleeps now = sleeps_of(thread);
  while (!(now.asleep && now.count > count) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(1ms);
    now = sleeps_of(thread);
  }
  return now.count;
}

constexpr KeyEvent break_key{.code = 0, .key = pc_key::scroll_lock, .modifiers = modifier::ctrl};

TEST(PosixTerminal, TerminalModesAreRawWhileItRunsAndComeBackExactly) {
  Pty pty;
  const termios before = modes_of(pty.slave);
  {
    PosixTerminal terminal(pty.options());
    EXPECT_FALSE(terminal.input_redirected());
    EXPECT_FALSE(terminal.output_redirected());
    const termios raw = modes_of(pty.slave);
    EXPECT_EQ(raw.c_lflag & (ECHO | ECHONL | ICANON | ISIG | IEXTEN), 0u);
    EXPECT_EQ(raw.c_iflag & (IXON | ICRNL | INLCR | IGNCR | ISTRIP), 0u);
    EXPECT_EQ(raw.c_oflag & OPOST, 0u);
    EXPECT_EQ(raw.c_cc[VMIN], 1);
  }
  EXPECT_TRUE(same_flags(modes_of(pty.slave), before));
}

TEST(PosixTerminal, ATerminalThatOnlyShowsTheProgramKeepsItsInterruptKey) {
  Pty pty;
  int keys[2];
  ASSERT_EQ(::pipe(keys), 0);
  const termios before = modes_of(pty.slave);
  {
    PosixTerminal terminal({.input_fd = keys[0], .output_fd = pty.slave});
    EXPECT_TRUE(terminal.input_redirected());
    const termios modes = modes_of(pty.slave);
    EXPECT_EQ(modes.c_lflag & (ECHO | ICANON), 0u) << "nothing typed shows over the picture";
    EXPECT_NE(modes.c_lflag & ISIG, 0u);
  }
  EXPECT_TRUE(same_flags(modes_of(pty.slave), before));
  ::close(keys[0]);
  ::close(keys[1]);
}

TEST(PosixTerminal, KeysArriveWholeAndALoneEscWaitsForTheTimeout) {
  Pty pty;
  PosixTerminal terminal(pty.options());

  pty.type("a\x03\r\n");
  for (int code : {int{'a'}, 3, 13, 10}) {
    const std::optional<KeyEvent> key = terminal.poll_key(1s);
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->code, code);
  }

  // An escape sequence cut between two reads is still one key.
  pty.type("\x1b[");
  EXPECT_FALSE(terminal.poll_key(10ms).has_value());
  pty.type("A");
  std::optional<KeyEvent> key = terminal.poll_key(1s);
  ASSERT_TRUE(key.has_value());
  EXPECT_EQ(key->key, pc_key::up);
  EXPECT_FALSE(terminal.poll_key(0ms).has_value());

  // A lone Esc becomes the Esc key once nothing followed it in time.
  pty.type("\x1b");
  EXPECT_FALSE(terminal.poll_key(0ms).has_value());
  key = terminal.poll_key(1s);
  ASSERT_TRUE(key.has_value());
  EXPECT_EQ(key->code, 27);
  EXPECT_EQ(key->key, pc_key::escape);
}

TEST(PosixTerminal, AWaitForEverSleepsThroughAResizeAndEndsWithTheKey) {
  Pty pty;
  PosixTerminal terminal(pty.options());
  terminal.present(screen_with("HELLO"));
  ASSERT_NE(pty.written().find("HELLO"), std::string::npos);

  // While the wait sleeps, the window grows: the wait wakes, repaints and sleeps again, and a
  // key typed after that ends it.
  const pid_t waiting = ::gettid();
  const pthread_t waiting_thread = ::pthread_self();
  const long slept = sleeps_of(waiting).count;
  std::thread user([&] {
    const long asleep = await_next_sleep(waiting, slept);
    winsize size{};
    size.ws_row = 30;
    size.ws_col = 100;
    ::ioctl(pty.master, TIOCSWINSZ, &size);
    ::pthread_kill(waiting_thread, SIGWINCH);
    await_next_sleep(waiting, asleep);
    pty.type("a");
  });
  const std::optional<KeyEvent> key = terminal.poll_key(wait_forever);
  user.join();
  ASSERT_TRUE(key.has_value()) << "only a key ends the wait";
  EXPECT_EQ(key->code, 'a');
  EXPECT_NE(pty.written().find("HELLO"), std::string::npos) << "the resize repainted the screen";

  // A lone Esc is the one wait with an end: its timeout makes it the Esc key.
  pty.type("\x1b");
  const std::optional<KeyEvent> escape = terminal.poll_key(wait_forever);
  ASSERT_TRUE(escape.has_value());
  EXPECT_EQ(escape->key, pc_key::escape);
}

TEST(PosixTerminal, ReadsOnlyWhatTheNextKeyNeeds) {
  Pty pty;
  PosixTerminal terminal(pty.options());
  const auto unread = [&] {
    int count = -1;
    ::ioctl(pty.slave, FIONREAD, &count);
    return count;
  };
  EXPECT_FALSE(terminal.key_pending());

  pty.type("a\x1b[1;5Ab\x1b");
  pollfd typed{pty.slave, POLLIN, 0};
  ASSERT_EQ(::poll(&typed, 1, 1000), 1);
  std::this_thread::sleep_for(20ms);
  EXPECT_TRUE(terminal.key_pending());
  EXPECT_EQ(unread(), 9) << "asking takes nothing";
  EXPECT_EQ(terminal.poll_key(0ms)->code, 'a');
  EXPECT_EQ(unread(), 8);
  const std::optional<KeyEvent> up = terminal.poll_key(0ms);
  ASSERT_TRUE(up.has_value());
  EXPECT_EQ(up->key, pc_key::up);
  EXPECT_TRUE(up->has(modifier::ctrl));
  EXPECT_EQ(unread(), 2) << "the whole sequence and no more";
  EXPECT_EQ(terminal.poll_key(0ms)->code, 'b');

  // A lone Esc is pending as soon as its wait has run out.
  EXPECT_TRUE(terminal.key_pending());
  EXPECT_FALSE(terminal.poll_key(0ms).has_value());
  EXPECT_EQ(unread(), 0);
  std::this_thread::sleep_for(KeyDecoder::escape_timeout + 10ms);
  EXPECT_TRUE(terminal.key_pending());
  EXPECT_EQ(terminal.poll_key(0ms)->code, 27);
  EXPECT_FALSE(terminal.key_pending());
}

TEST(PosixTerminal, AnInterruptSignalWakesTheWaitAsTheBreakKey) {
  Pty pty;
  PosixTerminal terminal(pty.options());
  std::thread interrupter([] {
    std::this_thread::sleep_for(50ms);
    ::kill(::getpid(), SIGINT);
  });
  const auto start = std::chrono::steady_clock::now();
  const std::optional<KeyEvent> key = terminal.poll_key(10s);
  const auto waited = std::chrono::steady_clock::now() - start;
  interrupter.join();
  ASSERT_TRUE(key.has_value());
  EXPECT_EQ(*key, break_key);
  EXPECT_LT(waited, 5s) << "the signal ended the wait";
}

TEST(PosixTerminal, DiscardingDropsTypedKeysButNotABreak) {
  Pty pty;
  PosixTerminal terminal(pty.options());
  pty.type("abc");
  std::this_thread::sleep_for(20ms);
  ASSERT_EQ(terminal.poll_key(1s)->code, 'a');  // b and c wait behind it, in the terminal
  ASSERT_EQ(terminal.poll_key(0ms)->code, 'b');
  ::kill(::getpid(), SIGINT);
  EXPECT_TRUE(terminal.key_pending());  // the break is taken in, ahead of c
  pty.type("typed ahead");
  std::this_thread::sleep_for(20ms);
  terminal.discard_pending_keys();

  std::optional<KeyEvent> key = terminal.poll_key(0ms);
  ASSERT_TRUE(key.has_value());
  EXPECT_EQ(*key, break_key);
  EXPECT_FALSE(terminal.poll_key(0ms).has_value());
  pty.type("d");
  key = terminal.poll_key(1s);
  ASSERT_TRUE(key.has_value());
  EXPECT_EQ(key->code, 'd');
}

TEST(PosixTerminal, TheKeyboardProtocolIsPushedOnlyWhenItsFlagsAnswerFirst) {
  const struct {
    const char* what;
    std::string_view answer;
    bool pushed;
  } cases[] = {
      {"a terminal that speaks the protocol", "\x1b[?0u\x1b[?62;22c", true},
      {"a terminal that does not", "\x1b[?62;22c", false},
      {"flags after the attributes do not count", "\x1b[?62;22c\x1b[?0u", false},
      {"xterm's long list of features is the attributes too",
       "\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c\x1b[?0u", false},
      {"WezTerm's", "\x1b[?0u\x1b[?65;4;6;18;22c", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Pty pty;
    std::string after_answer;
    {
      PosixTerminal terminal(pty.options());
      terminal.present(screen_with("HELLO"));
      const std::string first = pty.written();
      const std::size_t hello = first.find("HELLO");
      ASSERT_NE(hello, std::string::npos);
      EXPECT_NE(first.find("\x1b[?u\x1b[c", hello), std::string::npos) << "the query follows the first frame";

      pty.type(c.answer);
      EXPECT_FALSE(terminal.poll_key(100ms).has_value()) << "the answer is no key";
      after_answer = pty.written();
      EXPECT_EQ(after_answer.find("\x1b[>27u") != std::string::npos, c.pushed);
      terminal.present(screen_with("HELLO"));
      EXPECT_EQ(pty.written().find("\x1b[?u"), std::string::npos) << "the query goes out once";
      pty.type("xyz");
      pollfd typed{pty.slave, POLLIN, 0};
      ASSERT_EQ(::poll(&typed, 1, 1000), 1) << "the keys reach the terminal in raw mode";
    }
    const std::string at_end = pty.written();
    EXPECT_EQ(at_end.find("\x1b[<u") != std::string::npos, c.pushed);
    // The query was answered, so the end reads none of the keys typed ahead; they stay unless
    // they came in the keyboard protocol's form.
    int unread = 0;
    ASSERT_EQ(::ioctl(pty.slave, FIONREAD, &unread), 0);
    EXPECT_EQ(unread, c.pushed ? 0 : 3);
  }
}

TEST(PosixTerminal, ATooSmallWindowIsAskedToGrowOnceEachTimeItBecomesTooSmall) {
  const struct {
    int rows;
    int columns;
    std::string request;  // empty: none
  } cases[] = {
      {24, 80, "\x1b[8;25;80t"},    // the common default
      {20, 100, "\x1b[8;25;100t"},  // it only grows: the wider window keeps its columns
      {30, 60, "\x1b[8;30;80t"},   {25, 80, ""}, {50, 132, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.columns) + " x " + std::to_string(c.rows));
    Pty pty(c.rows, c.columns);
    PosixTerminal terminal(pty.options());
    const std::string at_start = pty.written();
    EXPECT_EQ(at_start.find("\x1b[8;"), c.request.empty() ? std::string::npos : 0u) << "first of all";
    if (!c.request.empty()) {
      EXPECT_NE(at_start.find(c.request), std::string::npos);
    }
    terminal.present(screen_with("HELLO"));
    EXPECT_EQ(pty.written().find("\x1b[8;"), std::string::npos) << "asked once";
  }

  // Large enough, then too small again: asked again. A window that goes on shrinking is not.
  Pty pty(24, 80);
  PosixTerminal terminal(pty.options());
  terminal.present(screen_with("HELLO"));
  pty.written();
  pty.resize(25, 80);
  terminal.poll_key(0ms);
  EXPECT_NE(pty.written().find("HELLO"), std::string::npos);
  pty.resize(23, 90);
  terminal.poll_key(0ms);
  std::string shown = pty.written();
  EXPECT_NE(shown.find("\x1b[8;25;90t"), std::string::npos) << shown;
  EXPECT_NE(shown.find("(it is 90 x 23 now)"), std::string::npos);
  pty.resize(20, 70);
  terminal.poll_key(0ms);
  shown = pty.written();
  EXPECT_EQ(shown.find("\x1b[8;"), std::string::npos) << shown;
  EXPECT_NE(shown.find("(it is 70 x 20 now)"), std::string::npos);
}

TEST(PosixTerminal, KeysTypedAtTheSmallWindowsNoticeAreThrownAway) {
  Pty pty(23, 80);
  PosixTerminal terminal(pty.options());
  terminal.present(screen_with("HELLO"));
  EXPECT_NE(pty.written().find("Ctrl+Alt+B ends the program"), std::string::npos)
      << "the notice names the way out";

  // Esc would open an exercise at the menu once the window is large enough.
  pty.type("x\x1b[A\x1b");
  EXPECT_FALSE(terminal.poll_key(KeyDecoder::escape_timeout + 100ms).has_value());
  pty.resize(25, 80);
  EXPECT_FALSE(terminal.poll_key(50ms).has_value()) << "nothing typed at the notice is left";
  EXPECT_NE(pty.written().find("HELLO"), std::string::npos);
  pty.type("y");
  std::optional<KeyEvent> key = terminal.poll_key(1s);
  ASSERT_TRUE(key.has_value()) << "keys count again with the picture";
  EXPECT_EQ(key->code, 'y');

  // An Esc still waiting for its timeout when the window grows goes with the notice too.
  pty.resize(23, 80);
  EXPECT_FALSE(terminal.poll_key(0ms).has_value());
  pty.type("\x1b");
  pollfd typed{pty.slave, POLLIN, 0};
  ASSERT_EQ(::poll(&typed, 1, 1000), 1);
  EXPECT_FALSE(terminal.poll_key(0ms).has_value());
  pty.resize(25, 80);
  EXPECT_FALSE(terminal.poll_key(KeyDecoder::escape_timeout + 100ms).has_value());
  pty.type("z");
  key = terminal.poll_key(1s);
  ASSERT_TRUE(key.has_value());
  EXPECT_EQ(key->code, 'z');
}

TEST(PosixTerminal, TheBreakAtTheSmallWindowsNoticeEndsTheProgram) {
  const struct {
    const char* what;
    std::function<void(const Pty&)> press;
  } breaks[] = {
      {"Ctrl+Alt+B", [](const Pty& pty) { pty.type("a\x1b\x02"); }},
      {"SIGINT from outside", [](const Pty&) { ::kill(::getpid(), SIGINT); }},
  };
  for (const auto& b : breaks) {
    SCOPED_TRACE(b.what);
    Pty pty(23, 80);
    PosixTerminal terminal(pty.options());
    terminal.present(screen_with("HELLO"));
    pty.written();
    b.press(pty);
    EXPECT_THROW(
        {
          for (int waits = 0; waits < 20; ++waits) terminal.poll_key(100ms);
        },
        BreakAtNotice);
    EXPECT_NE(pty.written().find("\r\n*Break*\r\n"), std::string::npos);
  }

  // At the picture the same key is a key event for the keyboard hook, as ever.
  Pty pty(25, 80);
  PosixTerminal terminal(pty.options());
  terminal.present(screen_with("HELLO"));
  pty.type("\x1b\x02");
  const std::optional<KeyEvent> key = terminal.poll_key(1s);
  ASSERT_TRUE(key.has_value());
  EXPECT_EQ(*key, break_key);
}

TEST(PosixTerminal, TheEndWritesTheLeaveSequenceAfterTheLastFrame) {
  Pty pty;
  {
    PosixTerminal terminal(pty.options());
    terminal.present(screen_with("BYE"));
    pty.type("\x1b[?62c");
    terminal.poll_key(50ms);
    pty.written();
  }
  // The keypad goes back to local mode as well.
  EXPECT_EQ(pty.written(), std::string(Renderer::leave_sequence()) + "\x1b[?1l\x1b>");
}

TEST(PosixTerminal, ARedirectedOutputGetsNoPictureAndIsFlushedBeforeAWait) {
  Pty pty;
  int out[2];
  ASSERT_EQ(::pipe2(out, O_NONBLOCK), 0);
  {
    StdoutSink sink(out[1]);
    PosixTerminal terminal({.input_fd = pty.slave, .output_fd = out[1]}, &sink);
    EXPECT_TRUE(terminal.output_redirected());
    sink.write("text\r\n");
    terminal.present(screen_with("PICTURE"));
    terminal.bell();
    char bytes[64];
    EXPECT_EQ(::read(out[0], bytes, sizeof bytes), -1) << "nothing before the wait";

    EXPECT_FALSE(terminal.poll_key(10ms).has_value());
    const ssize_t count = ::read(out[0], bytes, sizeof bytes);
    ASSERT_GT(count, 0);
    EXPECT_EQ(std::string_view(bytes, static_cast<std::size_t>(count)), "text\r\n");
  }
  EXPECT_EQ(pty.written(), "") << "the terminal of the keys shows nothing";
  ::close(out[0]);
  ::close(out[1]);
}

}  // namespace
}  // namespace tivora
