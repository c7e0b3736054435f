#pragma once
// The built program on a pseudo-terminal of its own, as a user's terminal runs it: the test types
// on the master side, an emulator shows what the program wrote, and the slave side stays open in
// the test so that its modes can be read before, during and after the run. Every wait has a limit,
// and a program still running when the session ends is killed.

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/vterm_screen.hpp"

namespace tivora {

inline constexpr const char* program_path = TIVORA_BINARY_DIR "/src/tivora";
inline constexpr std::chrono::milliseconds default_limit{10000};

// Variables set in the program's environment, as name and value.
using Environment = std::vector<std::pair<std::string, std::string>>;

// How the job starts, beyond its terminal and environment.
struct JobSetup {
  std::vector<int> closed_descriptors{};  // standard descriptors closed when the program starts
  std::vector<int> ignored_signals{};     // ignored when it starts, as nohup ignores SIGHUP
  // The terminal answers the kitty keyboard protocol's query as one that speaks it.
  bool speaks_keyboard_protocol = false;
  // Runs in the job in place of the program, which then exits with status 0.
  std::function<void()> run_instead{};
};

class PtySession {
 public:
  // Opens a terminal of `rows` x `columns` and starts the program on it as a shell does: a
  // session leader (standing in for the shell) owns the terminal and runs the program as the
  // foreground job in a process group of its own, so that job control acts as at a real prompt.
  // The leader reports every change of the program's state through a pipe. `environment` is set
  // for the program on top of the test's own.
  explicit PtySession(int rows = 25, int columns = 80, Environment environment = {}, JobSetup setup = {})
      : environment_(std::move(environment)), setup_(std::move(setup)), screen_(rows, columns) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    int reports[2];
    if (::openpty(&master_, &slave_, nullptr, nullptr, &size) != 0 || ::pipe2(reports, O_CLOEXEC) != 0)
      return;
    ::fcntl(master_, F_SETFD, FD_CLOEXEC);
    ::fcntl(slave_, F_SETFD, FD_CLOEXEC);
    ::tcgetattr(slave_, &modes_before_);
    leader_ = ::fork();
    if (leader_ == 0) run_leader(reports[1]);
    ::close(reports[1]);
    reports_ = reports[0];
    if (leader_ < 0 || ::read(reports_, &pid_, sizeof pid_) != sizeof pid_) pid_ = -1;
  }

  ~PtySession() {
    if (pid_ > 0 && !exited_) ::kill(pid_, SIGKILL);
    if (leader_ > 0) {
      ::kill(leader_, SIGKILL);
      ::waitpid(leader_, nullptr, 0);
    }
    for (int fd : {master_, slave_, reports_}) {
      if (fd >= 0) ::close(fd);
    }
  }

  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  // The program was built (the tivora target) and has started.
  bool started() const { return (setup_.run_instead || ::access(program_path, X_OK) == 0) && pid_ > 0; }
  pid_t pid() const { return pid_; }
  VtermScreen& screen() { return screen_; }
  const std::string& output() const { return output_; }  // every byte the program wrote

  // The terminal's modes as the test found them before the start, and as they are now.
  const termios& modes_before() const { return modes_before_; }
  termios modes_now() const {
    termios now{};
    ::tcgetattr(slave_, &now);
    return now;
  }

  void type(std::string_view bytes) const {
    [[maybe_unused]] auto n = ::write(master_, bytes.data(), bytes.size());
  }
  void send_signal(int signal_number) const { ::kill(pid_, signal_number); }
  // Stops and restarts the terminal's output, as a frozen window or a stalled remote session
  // would: the program's writes to the terminal wait meanwhile.
  void stop_output() const { ::tcflow(slave_, TCOOFF); }
  void restart_output() const { ::tcflow(slave_, TCOON); }
  // Closes the terminal's master side, as a closed window does: the terminal hangs up.
  void hang_up() {
    ::close(master_);
    master_ = -1;
  }
  // Gives the terminal a new size, the emulator's screen first, as a window resized; the kernel
  // tells the program with SIGWINCH.
  void resize(int rows, int columns) {
    pump(std::chrono::milliseconds(0));
    if (rows > 0 && columns > 0) screen_.resize(rows, columns);  // 0: a size the terminal does not know
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    ::ioctl(master_, TIOCSWINSZ, &size);
  }

  // Shows the program's output until `done` holds; false when the limit passed first.
  bool wait_until(const std::function<bool()>& done, std::chrono::milliseconds limit = default_limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() >= deadline) return false;
      pump(std::chrono::milliseconds(20));
    }
    return true;
  }

  // Types `bytes` as a hand types a key: returns once the program has read them and waits again,
  // so that what is typed next comes in a read of its own; false when the limit passed first.
  // The bytes pass the kernel's buffers in their own time, so the program's own count of bytes
  // read tells when they have arrived, and its state when it is done with them.
  bool type_and_wait_taken(std::string_view bytes, std::chrono::milliseconds limit = default_limit) {
    const std::optional<ProgramReads> before = program_reads();
    if (!before) return false;
    type(bytes);
    return wait_until(
        [&] {
          const std::optional<ProgramReads> now = program_reads();
          return now && now->sleeping && now->bytes >= before->bytes + bytes.size();
        },
        limit);
  }

  // Shows the output for a while, for checks that something does not happen.
  void settle(std::chrono::milliseconds time = std::chrono::milliseconds(150)) {
    const auto deadline = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < deadline) pump(std::chrono::milliseconds(10));
  }

  bool row_has(int row, std::string_view text) {
    return screen_.row_text(row).find(text) != std::string::npos;
  }

  // The glyphs of `count` cells from (row, column), each outside ASCII as '?'.
  std::string ascii_at(int row, int column, int count) const {
    std::string text;
    for (int c = column; c < column + count; ++c) {
      const char32_t glyph = screen_.cell(row, c).glyph;
      text += glyph < 0x80 ? static_cast<char>(glyph) : '?';
    }
    return text;
  }

  // The menu is on the screen, drawn to its last line and waiting for the choice.
  bool menu_shown() {
    return row_has(6, "M A I N   M E N U") && row_has(15, "H - EXIT TO DOS") &&
           row_has(19, "Enter your choice of functions ?") && row_has(21, "└");
  }

  // Waits for the end of the program, showing its output meanwhile; the status as waitpid gives
  // it, or empty when the limit passed (the program is then killed by the destructor).
  std::optional<int> wait_exit(std::chrono::milliseconds limit = default_limit) {
    std::optional<int> status;
    const bool ended = wait_until(
        [&] {
          status = next_report();
          return status && !WIFSTOPPED(*status);
        },
        limit);
    if (!ended) return std::nullopt;
    exited_ = true;
    pump(std::chrono::milliseconds(0));  // what the program wrote last
    return status;
  }

  // Waits until the program has stopped; false when the limit passed first.
  bool wait_stopped(std::chrono::milliseconds limit = default_limit) {
    return wait_until(
        [&] {
          const std::optional<int> status = next_report();
          return status && WIFSTOPPED(*status);
        },
        limit);
  }

  // The program waits inside the system call `number` (SYS_write, SYS_poll of <sys/syscall.h>).
  bool waits_in_system_call(long number) const {
    std::ifstream syscall("/proc/" + std::to_string(pid_) + "/syscall");
    long current = -1;
    return syscall >> current && current == number;
  }

  // True while the program neither stopped nor ended.
  bool running() {
    pump(std::chrono::milliseconds(0));
    const std::optional<int> status = next_report();
    if (status && !WIFSTOPPED(*status)) exited_ = true;
    return !status;
  }

 private:
  // The session leader: takes the terminal, starts the program as its foreground job and
  // reports the program's pid, then each of its stops and its end.
  [[noreturn]] void run_leader(int report) {
    ::close(master_);  // the test's own: closing it hangs the terminal up
    ::setsid();
    ::ioctl(slave_, TIOCSCTTY, 0);
    const pid_t job = ::fork();
    if (job == 0) run_job();
    ::setpgid(job, job);
    ::signal(SIGHUP, SIG_IGN);  // a hang-up ends the program, but the reports go on
    [[maybe_unused]] ssize_t n = ::write(report, &job, sizeof job);
    for (;;) {
      int status = 0;
      const pid_t changed = ::waitpid(job, &status, WUNTRACED);
      if (changed < 0 && errno == EINTR) continue;
      if (changed < 0) ::_exit(1);
      n = ::write(report, &status, sizeof status);
      if (!WIFSTOPPED(status)) ::_exit(0);
    }
  }

  [[noreturn]] void run_job() {
    ::setpgid(0, 0);
    // Taking the terminal from a background group would stop the job: SIGTTOU is held meanwhile.
    sigset_t ttou;
    sigemptyset(&ttou);
    sigaddset(&ttou, SIGTTOU);
    ::sigprocmask(SIG_BLOCK, &ttou, nullptr);
    ::tcsetpgrp(slave_, ::getpgrp());
    ::sigprocmask(SIG_UNBLOCK, &ttou, nullptr);
    for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) ::dup2(slave_, fd);
    for (int fd : setup_.closed_descriptors) ::close(fd);
    for (int signal_number : setup_.ignored_signals) ::signal(signal_number, SIG_IGN);
    ::setenv("TERM", "xterm-256color", 1);
    ::setenv("LC_ALL", "C.UTF-8", 1);  // a terminal in UTF-8, whatever the test's own locale
    ::unsetenv("COLORTERM");
    ::unsetenv("NO87");
    for (const auto& [name, value] : environment_) ::setenv(name.c_str(), value.c_str(), 1);
    const rlimit no_core{0, 0};  // SIGQUIT's default action writes no core file here
    ::setrlimit(RLIMIT_CORE, &no_core);
    if (setup_.run_instead) {
      setup_.run_instead();
      ::_exit(0);
    }
    ::execl(program_path, program_path, static_cast<char*>(nullptr));
    ::_exit(127);
  }

  struct ProgramReads {
    unsigned long long bytes = 0;  // read by the program so far, from every file
    bool sleeping = false;         // waiting in the system, for input or time
  };
  // From the program's entries in /proc; empty when they cannot be read.
  std::optional<ProgramReads> program_reads() const {
    const std::string dir = "/proc/" + std::to_string(pid_);
    std::ifstream io(dir + "/io");
    std::ifstream stat(dir + "/stat");
    std::string name;
    ProgramReads reads;
    while (io >> name && name != "rchar:") io.ignore(256, '\n');
    if (!(io >> reads.bytes)) return std::nullopt;
    // "pid (command) state ...": the command may hold blanks and parentheses of its own.
    const std::string line((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const std::size_t close = line.rfind(") ");
    if (close == std::string::npos || close + 2 >= line.size()) return std::nullopt;
    reads.sleeping = line[close + 2] == 'S';
    return reads;
  }

  // The next state change the leader reported, if one came.
  std::optional<int> next_report() {
    pollfd ready{reports_, POLLIN, 0};
    int status = 0;
    if (::poll(&ready, 1, 0) <= 0 || ::read(reports_, &status, sizeof status) != sizeof status)
      return std::nullopt;
    return status;
  }

  // Feeds what the program wrote to the emulator and passes the emulator's answers (device
  // attributes) back to the program, as a terminal does.
  void pump(std::chrono::milliseconds wait) {
    pollfd ready{master_, POLLIN, 0};
    if (::poll(&ready, 1, static_cast<int>(wait.count())) <= 0) return;
    char bytes[8192];
    const ssize_t count = ::read(master_, bytes, sizeof bytes);
    if (count <= 0) return;
    const std::string_view written(bytes, static_cast<std::size_t>(count));
    output_.append(written);
    screen_.feed(written);
    std::string replies;
    // The flags come before the device attributes, which the emulator answers.
    if (setup_.speaks_keyboard_protocol && !flags_answered_ && output_.find("\x1b[?u") != std::string::npos) {
      replies = "\x1b[?0u";
      flags_answered_ = true;
    }
    replies += screen_.replies();
    if (!replies.empty()) type(replies);
  }

  int master_ = -1;
  int slave_ = -1;
  int reports_ = -1;
  pid_t leader_ = -1;
  pid_t pid_ = -1;  // the program
  bool exited_ = false;
  termios modes_before_{};
  Environment environment_;
  JobSetup setup_;
  bool flags_answered_ = false;
  VtermScreen screen_;
  std::string output_;
};

// The terminal modes that matter to the user's shell after the program: all flags and the
// control characters.
inline bool same_modes(const termios& a, const termios& b) {
  if (a.c_iflag != b.c_iflag || a.c_oflag != b.c_oflag || a.c_cflag != b.c_cflag || a.c_lflag != b.c_lflag) {
    return false;
  }
  for (std::size_t i = 0; i < NCCS; ++i) {
    if (a.c_cc[i] != b.c_cc[i]) return false;
  }
  return cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b);
}

// The modes as `stty -g` prints them: the four flag words, then every control character, in
// hexadecimal and separated by colons (the speeds are part of the control flags).
inline std::string stty_form(const termios& modes) {
  std::string text;
  const auto add = [&](unsigned long value) {
    char digits[24];
    std::snprintf(digits, sizeof digits, "%s%lx", text.empty() ? "" : ":", value);
    text += digits;
  };
  for (tcflag_t flags : {modes.c_iflag, modes.c_oflag, modes.c_cflag, modes.c_lflag}) add(flags);
  for (cc_t c : modes.c_cc) add(c);
  return text;
}

}  // namespace tivora
