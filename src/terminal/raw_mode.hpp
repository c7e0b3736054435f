#pragma once
// The terminal's modes while the program runs, and the way back to the modes it found.
//
// Raw mode hands every key byte to the program: Ctrl+C, Ctrl+\ and Ctrl+Z raise no signal, Ctrl+S
// and Ctrl+Q do not stop the output, Ctrl+V quotes nothing, Enter (13) and Ctrl+J (10) stay
// apart, nothing is echoed and nothing waits for a line. Switching never throws away keys typed
// ahead: the modes change at once on the way in and after the output has drained on the way
// out, and the input queue is kept both ways.
//
// The way back is kept in static storage, so that a signal handler, the terminate handler and the
// normal end all take the same one: first the leave sequence (bytes that undo what the program
// switched on in the terminal) is written to the output terminal, then the saved modes return.

#include <string_view>

namespace tivora::raw_mode {

// Saves the modes of the terminal `fd` and switches it to raw mode. With `keep_signals`, Ctrl+C,
// Ctrl+\ and Ctrl+Z still raise their signals (for a terminal that only shows the program while
// its keys come from elsewhere). `output_fd` receives the leave sequence. False when `fd` is no
// terminal or its modes cannot be read; nothing is changed then.
bool enter(int fd, int output_fd, bool keep_signals);

// The bytes written before the modes are restored; at most `max_leave_sequence` bytes, longer ones
// are cut. Safe against a signal arriving meanwhile: a handler sees the old or the new sequence.
inline constexpr std::size_t max_leave_sequence = 256;
void set_leave_sequence(std::string_view bytes);

// Writes the leave sequence and restores the saved modes. Does nothing when not active, so every
// way out may call it. Async-signal-safe.
void leave() noexcept;

// Switches raw mode on again after the program was stopped and continued, whether or not the
// stop left first (a stop by SIGSTOP does not, and the shell may have set its own modes since).
// True when the way back had been taken, so that what it undid must be switched on again.
// Does nothing and gives false when never entered.
bool resume() noexcept;

}  // namespace tivora::raw_mode
