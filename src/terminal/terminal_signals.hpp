#pragma once
// The signals that concern the terminal, and the other ways out of the process.
//
// - Every signal whose default action ends the process (SIGTERM, SIGHUP, SIGQUIT, the faults
//   SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGSYS and SIGTRAP, SIGABRT, SIGPIPE, SIGUSR1, SIGUSR2, the
//   timers and limits, SIGIO, SIGPWR, SIGSTKFLT and the real-time signals) takes the terminal's way
//   back (raw_mode::leave) and then ends the process by the same signal, with its default
//   action: a kill is not a success, and a fault still leaves its core file. The handlers run on
//   a stack of their own, so that a stack overflow takes the way back too. The way back never
//   waits without bound, so a terminal that reads no output cannot hold the end.
// - SIGTSTP takes the way back and stops the process. SIGCONT, after any stop, switches raw mode
//   and the keyboard protocol on again at once, in its handler, whatever the program is doing
//   (in the background it leaves the terminal alone), and asks the wait loop to repaint.
// - SIGWINCH asks the wait loop to look at the window size again.
// - SIGINT is a break request for the wait loop while the keys come from the terminal; while they
//   come from elsewhere it ends the process like SIGTERM.
// - A signal that was ignored when the program started stays ignored, if it would end or stop
//   the process or break the program: under nohup a hang-up ends nothing, nor does SIGINT for a
//   program started in the background by a shell without job control.
// - std::terminate and exit take the way back before the process ends.
//
// The handlers only set flags, take the way back or switch raw mode on again, and write one byte
// to the wake pipe, whose read end the wait loop polls beside the terminal, so that a signal ends
// a wait at once. All they call is async-signal-safe.

namespace tivora::terminal_signals {

enum class Interrupt { break_request, ends_process };

// Installs the handlers and makes the wake pipe. Installing again replaces the earlier handlers.
void install(Interrupt interrupt);

// Puts back the dispositions found at install. The wake pipe stays open for a later install.
void uninstall();

// The read end of the wake pipe: readable while a signal waits to be taken.
int wake_fd();

// What arrived since the last take; taking empties the wake pipe.
struct Arrived {
  bool resized = false;
  bool continued = false;
  int break_requests = 0;
};
Arrived take();

}  // namespace tivora::terminal_signals
