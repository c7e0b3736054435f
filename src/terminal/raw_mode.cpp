#include "terminal/raw_mode.hpp"

#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>

#include "posix/fd_io.hpp"

namespace tivora::raw_mode {
namespace {

// The leave sequence in two buffers: a new one is written into the buffer not in use and then
// published by switching `current`, so that a handler never reads a half-written sequence.
struct LeaveSequence {
  std::array<char, max_leave_sequence> bytes{};
  std::size_t size = 0;
};

struct State {
  int fd = -1;
  int output_fd = -1;
  termios saved{};
  termios raw{};
  std::array<LeaveSequence, 2> leave_sequences{};
  std::atomic<int> current{0};
  std::atomic<bool> active{false};
};

State state;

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
  // Active before the switch, so that a signal arriving during it still takes the way back.
  // TCSANOW rather than TCSAFLUSH: keys typed before the start stay for the program.
  state.active = true;
  if (::tcsetattr(fd, TCSANOW, &state.raw) == 0) return true;
  state.active = false;
  return false;
}

void set_leave_sequence(std::string_view bytes) {
  const int next = 1 - state.current.load();
  LeaveSequence& target = state.leave_sequences[static_cast<std::size_t>(next)];
  target.size = std::min(bytes.size(), max_leave_sequence);
  std::copy_n(bytes.data(), target.size, target.bytes.data());
  state.current.store(next);
}

void leave() noexcept {
  if (!state.active.exchange(false)) return;
  const LeaveSequence& sequence = state.leave_sequences[static_cast<std::size_t>(state.current.load())];
  if (state.output_fd >= 0) write_all(state.output_fd, sequence.bytes.data(), sequence.size);
  // TCSADRAIN lets the leave sequence reach the terminal before the modes change back; the keys
  // typed ahead stay in the input queue for whatever runs next.
  ::tcsetattr(state.fd, TCSADRAIN, &state.saved);
}

bool resume() noexcept {
  if (state.fd < 0) return false;
  const bool was_left = !state.active.exchange(true);  // before the switch, as in enter
  ::tcsetattr(state.fd, TCSANOW, &state.raw);
  return was_left;
}

}  // namespace tivora::raw_mode
