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

// The stack the handlers run on, so that a fault from a stack that ran out still has room to give
// the terminal back.
constexpr std::size_t handler_stack_size = 64 * 1024;
alignas(16) char handler_stack[handler_stack_size];

struct State {
  int wake_read = -1;
  int wake_write = -1;
  std::atomic<bool> resized{false};
  std::atomic<bool> continued{false};
  std::atomic<int> break_requests{0};
  std::atomic<bool> woken{false};  // a byte went into the wake pipe since the last take
  bool installed = false;
  bool exit_hook_registered = false;
  bool handler_stack_set = false;
  std::terminate_handler previous_terminate = nullptr;
  // Indexed by signal number: the disposition found at the first install, and whether it was
  // replaced.
  std::array<struct sigaction, NSIG> previous_actions{};
  std::array<bool, NSIG> replaced{};
};

State state;

// The signals whose default action ends the process, besides SIGINT and the real-time signals:
// the kills, the faults of the program itself (a real one or one sent from outside), abort, a
// closed pipe, the timers and limits, and the rest that nobody sends here but whose arrival
// would end the process all the same.
constexpr std::array ending_signals{
    SIGTERM,
    SIGHUP,
    SIGQUIT,
    SIGSEGV,
    SIGBUS,
    SIGFPE,
    SIGILL,
    SIGSYS,
    SIGTRAP,
    SIGABRT,
    SIGUSR1,
    SIGUSR2,
    SIGPIPE,
    SIGALRM,
    SIGVTALRM,
    SIGPROF,
    SIGXCPU,
    SIGXFSZ,
#ifdef __linux__
    // Elsewhere some of these are ignored by default.
    SIGIO,
    SIGPWR,
    SIGSTKFLT,
#endif
};

enum class Role { none, ends, interrupts, stops, continues, resizes };

Role role_of(int signal_number, Interrupt interrupt) {
  switch (signal_number) {
    case SIGTSTP: return Role::stops;
    case SIGCONT: return Role::continues;
    case SIGWINCH: return Role::resizes;
    case SIGINT: return interrupt == Interrupt::break_request ? Role::interrupts : Role::ends;
    default: break;
  }
  if (signal_number >= SIGRTMIN && signal_number <= SIGRTMAX) return Role::ends;
  for (int ending : ending_signals) {
    if (signal_number == ending) return Role::ends;
  }
  return Role::none;
}

// A signal found ignored stays ignored when it would end or stop the process or break the
// program: whoever started the program asked for that (nohup for SIGHUP, a shell without job
// control for SIGINT and SIGQUIT).
bool kept_ignored(int signal_number, Role role) {
  return state.previous_actions[static_cast<std::size_t>(signal_number)].sa_handler == SIG_IGN &&
         (role == Role::ends || role == Role::interrupts || role == Role::stops);
}

void wake() noexcept {
  const int saved_errno = errno;
  const char byte = 0;
  // A full pipe already wakes the loop; the byte may then be lost.
  [[maybe_unused]] const ssize_t ignored = ::write(state.wake_write, &byte, 1);
  // After the byte: a take that sees the flag finds the byte too, even on another thread.
  state.woken = true;
  errno = saved_errno;
}

void set_action(int signal_number, void (*handler)(int), struct sigaction* previous = nullptr) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a wait in poll() ends with EINTR as well as by the wake pipe.
  action.sa_flags = SA_ONSTACK;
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

void on_ending(int signal_number) {
  // Every other signal waits meanwhile, so that the process ends by this one.
  sigset_t all;
  sigfillset(&all);
  ::sigprocmask(SIG_BLOCK, &all, nullptr);
  raw_mode::leave();
  raise_with_default_action(signal_number);
}

void on_stop(int signal_number) {
  const int saved_errno = errno;
  raw_mode::suspend();
  raise_with_default_action(signal_number);  // the process stops here; SIGCONT's handler resumes
  set_action(signal_number, on_stop);
  state.continued = true;
  wake();
  errno = saved_errno;
}

// Raw mode comes back here, whatever the program was doing when it stopped; the wait loop only
// repaints.
void on_continue(int) {
  const int saved_errno = errno;
  raw_mode::resume();
  state.continued = true;
  wake();
  errno = saved_errno;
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

Handler handler_for(Role role) {
  switch (role) {
    case Role::ends: return on_ending;
    case Role::interrupts: return on_interrupt;
    case Role::stops: return on_stop;
    case Role::continues: return on_continue;
    case Role::resizes: return on_resize;
    case Role::none: break;
  }
  return nullptr;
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

void set_handler_stack() {
  stack_t stack{};
  stack.ss_sp = handler_stack;
  stack.ss_size = handler_stack_size;
  state.handler_stack_set = ::sigaltstack(&stack, nullptr) == 0;
}

}  // namespace

void install(Interrupt interrupt) {
  if (state.wake_read < 0) make_wake_pipe();
  if (!state.handler_stack_set) set_handler_stack();
  for (int signal_number = 1; signal_number < NSIG; ++signal_number) {
    const auto index = static_cast<std::size_t>(signal_number);
    const Role role = role_of(signal_number, interrupt);
    // The dispositions found at the first install are the ones uninstall puts back.
    if (!state.installed && role != Role::none)
      ::sigaction(signal_number, nullptr, &state.previous_actions[index]);
    if (role == Role::none || kept_ignored(signal_number, role)) {
      // A signal handled by an earlier install in another role gets its own disposition back.
      if (state.replaced[index]) ::sigaction(signal_number, &state.previous_actions[index], nullptr);
      state.replaced[index] = false;
      continue;
    }
    set_action(signal_number, handler_for(role));
    state.replaced[index] = true;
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
  for (std::size_t index = 1; index < state.replaced.size(); ++index) {
    if (state.replaced[index]) ::sigaction(static_cast<int>(index), &state.previous_actions[index], nullptr);
    state.replaced[index] = false;
  }
  std::set_terminate(state.previous_terminate);
  state.installed = false;
}

int wake_fd() { return state.wake_read; }

Arrived take() {
  // The wait loop takes before every wait and after every wake; while no signal came, that costs
  // no read of the pipe. A signal arriving during the take sets the flag again and at worst
  // leaves one empty read for the next.
  if (!state.woken.exchange(false)) return {};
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
