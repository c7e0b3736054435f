#pragma once
// The Console's terminal on a POSIX system: the TextScreen drawn on the terminal of standard
// output, PC key events from the terminal of standard input.
//
// While the program runs, the input terminal is in raw mode and the signals of terminal_signals
// are handled. The terminal keeps what the program showed when it ends (there is no alternate
// screen). Keys come through the key decoder, read from the terminal one key at a time, so that
// the keys typed ahead wait in the terminal's input queue until the program asks for them and
// those it never asks for stay there for whatever runs next. The kitty keyboard protocol is
// switched on when the terminal answers its query, so that releases, the lock keys and Break
// reach the program. The keypad is in transmit mode while the program runs (as terminfo's smkx
// and rmkx switch it), so that every terminal sends its editing keys in their usual forms.
// SIGINT from outside is the Break key. A window of 80 columns and 24 rows, the size of many a
// terminal's first window, shows 24 of the screen's 25 rows at once (see vt/screen_view.hpp). A
// window smaller than that shows a notice instead of the picture until it is large enough
// again; the last screen presented is kept, so that the picture comes back whole while the
// program waits. At start and each time the window becomes smaller than 80 x 25, the terminal
// is asked to grow to 80 x 25 (many ignore it), and nothing waits for its answer. Keys typed at the notice
// are thrown away, since nothing showed what they would do; the Break key ends the program
// there (see BreakAtNotice).
//
// With standard output redirected nothing is drawn. With standard input redirected the keys come
// from the Console's byte source and the terminal is not read; SIGINT and the terminal's
// interrupt key then end the program as SIGTERM does.

#include <chrono>
#include <optional>
#include <string>

#include "console/key_event.hpp"
#include "console/terminal.hpp"
#include "console/text_screen.hpp"
#include "pc/key_event_list.hpp"
#include "posix/stdio_streams.hpp"
#include "vt/glyphs.hpp"
#include "vt/key_decoder.hpp"
#include "vt/palette.hpp"
#include "vt/renderer.hpp"

namespace tivora {

struct TerminalOptions {
  int input_fd = 0;
  int output_fd = 1;
  ColorMode color_mode = ColorMode::basic16;
  bool linux_console = false;
  TextEncoding encoding = TextEncoding::utf8;
};

// The standard descriptors, with the colour mode and console kind that TERM and COLORTERM name
// and the encoding of the locale.
TerminalOptions terminal_options_from_environment();

class PosixTerminal final : public Terminal {
 public:
  // The kitty keyboard protocol's flags while the program runs: disambiguate (1), report event
  // types (2), report all keys as escape codes (8), report associated text (16).
  static constexpr unsigned keyboard_flags = 1 + 2 + 8 + 16;

  // Finds out which of the two descriptors are terminals, switches the input terminal to raw
  // mode and installs the signal handlers. `redirected_output`, when given, is flushed before
  // every wait for a key.
  explicit PosixTerminal(const TerminalOptions& options, StdoutSink* redirected_output = nullptr);
  // The end: what the program switched on in the terminal is undone and its modes come back.
  ~PosixTerminal() override;
  PosixTerminal(const PosixTerminal&) = delete;
  PosixTerminal& operator=(const PosixTerminal&) = delete;

  bool input_redirected() const { return !input_is_terminal_; }
  bool output_redirected() const { return !output_is_terminal_; }

  void present(const TextScreen& screen) override;
  std::optional<KeyEvent> poll_key(std::chrono::milliseconds timeout) override;
  // A decoded event, an Esc whose wait has run out, or a byte in the input terminal's queue.
  bool key_pending() override;
  void bell() override;
  void discard_pending_keys() override;

 private:
  using Clock = std::chrono::steady_clock;

  void take_signals();
  void repaint();
  void show();
  void read_input();
  [[noreturn]] void end_without_terminal();
  bool input_readable() const;
  void take_decoded();
  void wait_for(std::optional<Clock::time_point> until);
  void await_query_answer();
  void write_out(const std::string& bytes);
  void update_leave_sequence();
  void read_window_size();
  // Fewer than 24 rows or 80 columns: the notice shows.
  bool window_too_small() const;
  // Smaller than 80 x 25: the terminal is asked to grow.
  bool window_short() const;
  std::string resize_request() const;
  [[noreturn]] void end_at_notice();

  int input_fd_;
  int output_fd_;
  bool input_is_terminal_;
  bool output_is_terminal_;
  bool linux_console_;
  TextEncoding encoding_;
  StdoutSink* redirected_output_;
  bool keypad_transmit_;  // the keypad is switched to transmit mode while the program runs

  Renderer renderer_;
  KeyDecoder decoder_;
  KeyEventList events_;                // decoded and signalled events not yet delivered
  Clock::time_point partial_since_{};  // when the decoder began to hold an incomplete sequence

  TextScreen last_screen_{};  // what the program presented last, for repaints
  bool presented_ = false;    // a screen has been presented
  bool showing_notice_ = false;
  bool resize_requested_ = false;  // since the window became too small
  int window_rows_ = 0;            // 0: unknown
  int window_columns_ = 0;

  bool query_sent_ = false;      // the keyboard protocol's query went out
  bool query_answered_ = false;  // the device attributes reply, which ends the answer, came
  bool protocol_pushed_ = false;

  std::string out_;  // the bytes of one write, kept for its capacity
};

}  // namespace tivora
