#pragma once
// The terminal's modes while the program runs, and the way back to the modes it found.
//
// Raw mode hands every key byte to the program: Ctrl+C, Ctrl+\ and Ctrl+Z raise no signal, Ctrl+S
// and Ctrl+Q do not stop the output, Ctrl+V quotes nothing, Enter (13) and Ctrl+J (10) stay
// apart, nothing is echoed and nothing waits for a line. Switching never throws away keys typed
// ahead: the modes change at once both ways, and the input queue is kept.
//
// The way back is kept in static storage, so that a signal handler, the terminate handler and the
// normal end all take the same one: first the leave sequence (bytes that undo what the program
// switched on in the terminal) is written to the output terminal, then the saved modes return.
// No step of it waits without bound: the leave sequence gets a short time to go out (a terminal
// whose output is stopped, or a window that reads nothing, keeps the rest), and the modes change
// without waiting for the output to drain. The output modes act when bytes are written, so the
// bytes already written keep the form they were written in.
//
// A process in the background leaves the terminal alone: it belongs to the job in the
// foreground then.

#include <string_view>

namespace tivora::raw_mode {

// Saves the modes of the terminal `fd` and switches it to raw mode. With `keep_signals`, Ctrl+C,
// Ctrl+\ and Ctrl+Z still raise their signals (for a terminal that only shows the program while
// its keys come from elsewhere). `output_fd` receives the leave and resume sequences. False when
// `fd` is no terminal or its modes cannot be read; nothing is changed then.
bool enter(int fd, int output_fd, bool keep_signals);

// The bytes written before the modes are restored (leave) and after raw mode is switched on again
// (resume); at most `max_sequence` bytes each, longer ones are cut. Safe against a signal arriving
// meanwhile: a handler sees the old or the new sequence.
inline constexpr std::size_t max_sequence = 256;
void set_leave_sequence(std::string_view bytes);
void set_resume_sequence(std::string_view bytes);

// The way back for good: writes the leave sequence and restores the saved modes. Does nothing
// when not in raw mode, so every way out may call it; nothing switches raw mode on again
// afterwards but enter. Async-signal-safe.
void leave() noexcept;

// The way back before a stop: as leave, but a later resume switches raw mode on again.
// Async-signal-safe.
void suspend() noexcept;

// After a continue: switches raw mode on again and writes the resume sequence, when suspend had
// given the terminal back; sets raw mode again when it had not (a stop by SIGSTOP does not, and
// the shell may have set its own modes since). In the background it only notes that the
// terminal is given back. Does nothing before enter and after leave. Async-signal-safe.
void resume() noexcept;

}  // namespace tivora::raw_mode
