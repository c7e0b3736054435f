#include "terminal/terminal_signals.hpp"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <exception>

#include "terminal/raw_mode.hpp"

namespace tivora::terminal_signals {
namespace {

struct State {
  int wake_read = -1;
  int wake_write = -1;
  std::atomic<bool> resized{false};
  std::atomic<bool> continued{false};
  std::atomic<int> break_requests{0};
  bool installed = false;
  bool exit_hook_registered = false;
  std::terminate_handler previous_terminate = nullptr;
};

State state;

// The signals handled here, and the dispositions found for them. Every one but the last four
// would end the process by its default action: the kills, the faults of the program itself (a
// real one or one sent from outside), abort, the timers and limits nobody sets here but whose
// arrival would end it all the same.
constexpr std::array handled_signals{
    SIGTERM, SIGHUP,  SIGQUIT, SIGSEGV, SIGBUS,  SIGFPE,    SIGILL,  SIGSYS,  SIGTRAP, SIGABRT, SIGUSR1,
    SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGTSTP, SIGCONT, SIGWINCH, SIGINT,
};
std::array<struct sigaction, handled_signals.size()> previous_actions{};

void wake() noexcept {
  const int saved_errno = errno;
  const char byte = 0;
  // A full pipe already wakes the loop; the byte may then be lost.
  [[maybe_unused]] const ssize_t ignored = ::write(state.wake_write, &byte, 1);
  errno = saved_errno;
}

void set_action(int signal_number, void (*handler)(int), struct sigaction* previous = nullptr) {
  struct sigaction action{};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a wait in poll() ends with EINTR as well as by the wake pipe.
  action.sa_flags = 0;
  ::sigaction(signal_number, &action, previous);
}

// Delivers `signal_number` once more with its default action, at once. The signal is held while
// its own handler runs, so it is raised first and then let through.
void raise_with_default_action(int signal_number) noexcept {
  set_action(signal_number, SIG_DFL);
  sigset_t unblock;
  sigemptyset(&unblock);
  sigaddset(&unblock, signal_number);
  ::raise(signal_number);
  ::sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
}

void on_fatal(int signal_number) {
  raw_mode::leave();
  raise_with_default_action(signal_number);
}

void on_stop(int signal_number) {
  const int saved_errno = errno;
  raw_mode::leave();
  raise_with_default_action(signal_number);  // the process stops here until SIGCONT
  set_action(signal_number, on_stop);
  state.continued = true;
  wake();
  errno = saved_errno;
}

void on_continue(int) {
  state.continued = true;
  wake();
}

void on_resize(int) {
  state.resized = true;
  wake();
}

void on_interrupt(int) {
  state.break_requests.fetch_add(1);
  wake();
}

[[noreturn]] void on_terminate() {
  raw_mode::leave();
  std::abort();
}

void leave_at_exit() { raw_mode::leave(); }

using Handler = void (*)(int);

Handler handler_for(int signal_number, Interrupt interrupt) {
  switch (signal_number) {
    case SIGTSTP: return on_stop;
    case SIGCONT: return on_continue;
    case SIGWINCH: return on_resize;
    case SIGINT: return interrupt == Interrupt::break_request ? on_interrupt : on_fatal;
    default: return on_fatal;
  }
}

bool make_wake_pipe() {
  int fds[2];
  if (::pipe(fds) != 0) return false;
  for (int fd : fds) {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
  state.wake_read = fds[0];
  state.wake_write = fds[1];
  return true;
}

}  // namespace

void install(Interrupt interrupt) {
  if (state.wake_read < 0) make_wake_pipe();
  for (std::size_t i = 0; i < handled_signals.size(); ++i) {
    // The dispositions found at the first install are the ones uninstall puts back.
    set_action(handled_signals[i], handler_for(handled_signals[i], interrupt),
               state.installed ? nullptr : &previous_actions[i]);
  }
  if (!state.installed) state.previous_terminate = std::set_terminate(on_terminate);
  if (!state.exit_hook_registered) {
    std::atexit(leave_at_exit);
    state.exit_hook_registered = true;
  }
  state.installed = true;
}

void uninstall() {
  if (!state.installed) return;
  for (std::size_t i = 0; i < handled_signals.size(); ++i) {
    ::sigaction(handled_signals[i], &previous_actions[i], nullptr);
  }
  std::set_terminate(state.previous_terminate);
  state.installed = false;
}

int wake_fd() { return state.wake_read; }

Arrived take() {
  char drain[64];
  while (state.wake_read >= 0 && ::read(state.wake_read, drain, sizeof drain) > 0) {
  }
  Arrived arrived;
  arrived.resized = state.resized.exchange(false);
  arrived.continued = state.continued.exchange(false);
  arrived.break_requests = state.break_requests.exchange(0);
  return arrived;
}

}  // namespace tivora::terminal_signals
