#include "terminal/raw_mode.hpp"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>

#include "posix/fd_io.hpp"

namespace tivora::raw_mode {
namespace {

// How long the leave and resume sequences may take to go out.
constexpr int sequence_time_limit_ms = 100;

// A byte string in two buffers: a new one is written into the buffer not in use and then
// published by switching `current`, so that a handler never reads a half-written string.
class PublishedBytes {
 public:
  void set(std::string_view bytes) {
    const int next = 1 - current_.load();
    Buffer& target = buffers_[static_cast<std::size_t>(next)];
    target.size = std::min(bytes.size(), max_sequence);
    std::copy_n(bytes.data(), target.size, target.bytes.data());
    current_.store(next);
  }
  std::string_view get() const noexcept {
    const Buffer& buffer = buffers_[static_cast<std::size_t>(current_.load())];
    return {buffer.bytes.data(), buffer.size};
  }

 private:
  struct Buffer {
    std::array<char, max_sequence> bytes{};
    std::size_t size = 0;
  };
  std::array<Buffer, 2> buffers_{};
  std::atomic<int> current_{0};
};

enum class Phase {
  outside,     // never entered, or left for good
  raw,         // the terminal is in raw mode
  given_back,  // suspended, or another job holds the terminal: resume takes it again
};

struct State {
  int fd = -1;
  int output_fd = -1;
  termios saved{};
  termios raw{};
  PublishedBytes leave_sequence;
  PublishedBytes resume_sequence;
  std::atomic<Phase> phase{Phase::outside};
};

State state;
static_assert(std::atomic<Phase>::is_always_lock_free, "a handler may only use lock-free atomics");

// Every signal is held while the modes change, so that no handler runs in the middle of a change
// and none ends the process before the way back is complete.
class SignalsHeld {
 public:
  SignalsHeld() noexcept {
    sigset_t all;
    sigfillset(&all);
    ::sigprocmask(SIG_BLOCK, &all, &previous_);
  }
  ~SignalsHeld() { ::sigprocmask(SIG_SETMASK, &previous_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t previous_{};
};

// Another process group is in the foreground of the terminal. A terminal that is not the
// controlling one, or that went away, gives no answer and counts as ours.
bool in_background() noexcept {
  const pid_t foreground = ::tcgetpgrp(state.fd);
  return foreground > 0 && foreground != ::getpgrp();
}

void write_sequence(std::string_view bytes) noexcept {
  if (state.output_fd >= 0) write_all_within(state.output_fd, bytes, sequence_time_limit_ms);
}

void give_back() noexcept {
  if (in_background()) return;
  write_sequence(state.leave_sequence.get());
  ::tcsetattr(state.fd, TCSANOW, &state.saved);
}

termios raw_modes_from(const termios& saved, bool keep_signals) {
  termios raw = saved;
  raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
  if (!keep_signals) raw.c_lflag &= ~static_cast<tcflag_t>(ISIG);
  raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  return raw;
}

}  // namespace

bool enter(int fd, int output_fd, bool keep_signals) {
  termios saved{};
  if (::isatty(fd) == 0 || ::tcgetattr(fd, &saved) != 0) return false;
  state.fd = fd;
  state.output_fd = output_fd;
  state.saved = saved;
  state.raw = raw_modes_from(saved, keep_signals);
  // In raw mode before the switch, so that a signal arriving during it still takes the way back.
  // The signals are not held here: started in the background, the program is to stop at this
  // switch (SIGTTOU) until it is in the foreground. TCSANOW rather than TCSAFLUSH: keys typed
  // before the start stay for the program.
  state.phase = Phase::raw;
  if (::tcsetattr(fd, TCSANOW, &state.raw) == 0) return true;
  state.phase = Phase::outside;
  return false;
}

void set_leave_sequence(std::string_view bytes) { state.leave_sequence.set(bytes); }
void set_resume_sequence(std::string_view bytes) { state.resume_sequence.set(bytes); }

void leave() noexcept {
  const SignalsHeld held;
  if (state.phase.exchange(Phase::outside) == Phase::raw) give_back();
}

void suspend() noexcept {
  const SignalsHeld held;
  Phase expected = Phase::raw;
  if (state.phase.compare_exchange_strong(expected, Phase::given_back)) give_back();
}

void resume() noexcept {
  const SignalsHeld held;
  const Phase phase = state.phase.load();
  if (phase == Phase::outside) return;
  if (in_background()) {
    state.phase = Phase::given_back;
    return;
  }
  ::tcsetattr(state.fd, TCSANOW, &state.raw);
  state.phase = Phase::raw;
  if (phase == Phase::given_back) write_sequence(state.resume_sequence.get());
}

}  // namespace tivora::raw_mode
