// The terminal front end at a glance, as every front end's main file opens ([x] done, [~] in part):
//  [~] Break, Pause, Print Screen: Ctrl+Alt+B, S and P stand in for them in every terminal; the
//      real keys only with the kitty keyboard protocol; SIGINT from outside is the Break
//  [~] key releases: only with the kitty keyboard protocol
//  [~] Alt with keypad digits: only with the kitty keyboard protocol
//  [x] blink: the terminal's own (SGR 5), and its own cursor blink
//  [x] cursor shapes: DECSCUSR, or the Linux console's own sequence
//  [x] bell: BEL
//  [x] printer: printer echo to TIVORA_PRINTER (the program's device, as in the window and console)

#include "terminal/posix_terminal.hpp"

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "posix/fd_io.hpp"
#include "terminal/locale_encoding.hpp"
#include "terminal/raw_mode.hpp"
#include "terminal/terminal_signals.hpp"
#include "vt/screen_view.hpp"

namespace tivora {
namespace {

// The kitty keyboard protocol's flags query followed by the primary device attributes request:
// a terminal that knows the protocol answers the first before the second, any other answers
// only the second (or nothing at all, which costs nothing, since nobody waits for it).
constexpr std::string_view keyboard_query = "\x1b[?u\x1b[c";
constexpr std::string_view keyboard_pop = "\x1b[<u";

// How long the end waits for the answer to the query when it has not come yet, so that the
// answer does not arrive after the program and land in the next one's input.
constexpr std::chrono::milliseconds answer_wait_at_end{100};

// The keypad in transmit mode, as terminfo's smkx switches it on, and back in local mode (rmkx):
// DECCKM (application cursor keys) and DECKPAM (application keypad). st sends its Insert and
// Delete as "CSI 2 ~" and "CSI 3 ~" only in transmit mode, and "CSI 4 h" and "CSI P" (which is
// the kitty protocol's F1) otherwise. The Linux console is left alone: it sends the same editing
// keys in both modes, and its application keypad sends F2..F4's codes for / * -.
constexpr std::string_view keypad_transmit = "\x1b[?1h\x1b=";
constexpr std::string_view keypad_local = "\x1b[?1l\x1b>";

std::string keyboard_push() { return "\x1b[>" + std::to_string(PosixTerminal::keyboard_flags) + "u"; }

// Shown in place of the picture while the window is too small for it, in the terminal's ASCII
// character set.
std::string small_window_notice(int columns, int rows) {
  std::string notice = "\x1b[?2026l\x1b[0m\x1b(B\x1b[H\x1b[2J\x1b[?25l";
  notice += "Please make the window at least 80 x 25\r\n(it is ";
  notice += std::to_string(columns) + " x " + std::to_string(rows) + " now)\r\n";
  notice += "Ctrl+Alt+B ends the program";
  return notice;
}

}  // namespace

TerminalOptions terminal_options_from_environment() {
  const char* term = std::getenv("TERM");
  const char* colorterm = std::getenv("COLORTERM");
  TerminalOptions options;
  options.input_fd = STDIN_FILENO;
  options.output_fd = STDOUT_FILENO;
  options.color_mode = color_mode_for(term != nullptr ? term : "", colorterm != nullptr ? colorterm : "");
  options.linux_console = term != nullptr && std::string_view(term) == "linux";
  options.encoding = encoding_from_locale();
  return options;
}

PosixTerminal::PosixTerminal(const TerminalOptions& options, StdoutSink* redirected_output)
    : input_fd_(options.input_fd),
      output_fd_(options.output_fd),
      input_is_terminal_(::isatty(options.input_fd) != 0),
      output_is_terminal_(::isatty(options.output_fd) != 0),
      linux_console_(options.linux_console),
      encoding_(options.encoding),
      redirected_output_(redirected_output),
      keypad_transmit_(input_is_terminal_ && output_is_terminal_ && !options.linux_console),
      renderer_(options.color_mode, options.linux_console, options.encoding) {
  // The handlers come first, so that no moment passes in raw mode without a way back.
  terminal_signals::install(input_is_terminal_ ? terminal_signals::Interrupt::break_request
                                               : terminal_signals::Interrupt::ends_process);
  update_leave_sequence();
  if (input_is_terminal_) {
    raw_mode::enter(input_fd_, output_is_terminal_ ? output_fd_ : -1, false);
  } else if (output_is_terminal_) {
    // Keys come from elsewhere: the terminal only shows the program. Nothing typed there may
    // show, and its interrupt key still stops the program.
    raw_mode::enter(output_fd_, output_fd_, true);
  }
  read_window_size();
  std::string start;
  if (output_is_terminal_ && window_short()) {
    start = resize_request();
    resize_requested_ = true;
  }
  if (keypad_transmit_) start += keypad_transmit;
  if (!start.empty()) write_out(start);
  renderer_.forget();  // what the terminal shows at start is unknown
}

PosixTerminal::~PosixTerminal() {
  if (query_sent_ && !query_answered_) await_query_answer();
  raw_mode::leave();
  // The keys typed ahead stay for whatever runs next, but not in the keyboard protocol's form,
  // which it would not read as keys.
  if (protocol_pushed_) ::tcflush(input_fd_, TCIFLUSH);
  terminal_signals::uninstall();
}

void PosixTerminal::present(const TextScreen& screen) {
  if (!output_is_terminal_) return;
  last_screen_ = screen;
  presented_ = true;
  take_signals();
  show();
}

std::optional<KeyEvent> PosixTerminal::poll_key(std::chrono::milliseconds timeout) {
  if (redirected_output_ != nullptr && timeout.count() > 0) redirected_output_->flush();
  // Waiting for ever has no deadline: only an event ends it.
  const std::optional<Clock::time_point> deadline =
      timeout == wait_forever ? std::nullopt : std::optional(Clock::now() + timeout);
  bool waited = false;
  for (;;) {
    take_signals();
    if (events_.break_at_notice()) end_at_notice();
    if (const std::optional<KeyEvent> event = events_.take()) return event;
    const Clock::time_point now = Clock::now();
    const Clock::time_point escape_expiry = partial_since_ + KeyDecoder::escape_timeout;
    if (decoder_.holds_partial() && now >= escape_expiry) {
      decoder_.expire_partial();
      take_decoded();
      continue;
    }
    if (waited && deadline && now >= *deadline) return std::nullopt;
    // The rest of a sequence begun, or the Esc key alone, is the one wait with an end of its own.
    std::optional<Clock::time_point> until = deadline;
    if (decoder_.holds_partial()) until = deadline ? std::min(*deadline, escape_expiry) : escape_expiry;
    wait_for(until);
    waited = true;
  }
}

bool PosixTerminal::key_pending() {
  take_signals();
  if (!events_.empty() || events_.break_at_notice()) return true;
  if (decoder_.holds_partial() && Clock::now() >= partial_since_ + KeyDecoder::escape_timeout) return true;
  return input_is_terminal_ && input_readable();
}

void PosixTerminal::bell() {
  if (output_is_terminal_) write_out("\a");
}

void PosixTerminal::discard_pending_keys() {
  if (input_is_terminal_) ::tcflush(input_fd_, TCIFLUSH);
  decoder_.discard_pending();
  events_.discard_typed_ahead();
}

// Acts on what the signal handlers noted: breaks join the events, and a continue (whose handler
// has taken raw mode and the keyboard protocol back) or a resize repaints everything.
void PosixTerminal::take_signals() {
  const terminal_signals::Arrived arrived = terminal_signals::take();
  // SIGINT from outside stands for the Break key.
  for (int i = 0; i < arrived.break_requests; ++i) events_.add(break_press, showing_notice_);
  // After any stop the keypad is put in transmit mode again: the shell may have put it back in
  // local mode meanwhile, and where it still holds this costs nothing.
  if (arrived.continued && keypad_transmit_) write_out(std::string(keypad_transmit));
  if (arrived.continued || arrived.resized) {
    read_window_size();
    repaint();
  }
}

void PosixTerminal::repaint() {
  if (!output_is_terminal_ || !presented_) return;
  renderer_.forget();
  // A key begun at the notice and still waiting to be complete (a lone Esc before its timeout)
  // goes with the notice.
  if (showing_notice_ && !window_too_small()) decoder_.discard_pending();
  showing_notice_ = false;
  show();
}

void PosixTerminal::show() {
  out_.clear();
  // Asked once each time the window becomes smaller than 80 x 25, so that a terminal that honours
  // it never fights a user who goes on making the window smaller.
  if (!window_short()) {
    resize_requested_ = false;
  } else if (!resize_requested_) {
    out_ = resize_request();
    resize_requested_ = true;
  }
  if (window_too_small()) {
    if (!showing_notice_) {
      out_ += small_window_notice(window_columns_, window_rows_);
      showing_notice_ = true;
      renderer_.forget();  // the notice covers the picture
    }
  } else {
    showing_notice_ = false;
    renderer_.render(last_screen_, out_);
    // A break that came with the window's growth acts as at the picture.
    if (events_.take_break_at_notice()) events_.add(break_press);
  }
  if (!query_sent_ && input_is_terminal_) {
    out_ += keyboard_query;
    query_sent_ = true;
  }
  if (!out_.empty()) write_out(out_);
}

// Waits until input or a signal arrives, or until `until` (with none, for as long as it takes),
// and takes the input that came.
void PosixTerminal::wait_for(std::optional<Clock::time_point> until) {
  int timeout = -1;
  if (until) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*until - Clock::now());
    timeout = static_cast<int>(std::clamp<long long>(left.count(), 0, INT_MAX));
  }
  std::array<pollfd, 2> fds{};
  nfds_t count = 0;
  if (input_is_terminal_) fds[count++] = {input_fd_, POLLIN, 0};
  if (terminal_signals::wake_fd() >= 0) fds[count++] = {terminal_signals::wake_fd(), POLLIN, 0};
  if (::poll(fds.data(), count, timeout) > 0 && input_is_terminal_ && fds[0].revents != 0) read_input();
}

// One byte at a time, and more only while they end a sequence begun, so that nothing after the
// key taken leaves the terminal's input queue.
void PosixTerminal::read_input() {
  do {
    char byte = 0;
    const ssize_t count = ::read(input_fd_, &byte, 1);
    if (count == 0 || (count < 0 && errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)) {
      end_without_terminal();
    }
    if (count < 0) break;
    decoder_.feed(std::string_view(&byte, 1));
  } while (decoder_.holds_partial() && input_readable());
  if (decoder_.holds_partial()) partial_since_ = Clock::now();
  take_decoded();
}

// The terminal went away: the same end as the hang-up signal that comes with it. With that signal
// ignored, as under nohup, the program still has no keys to wait for: it ends as at the end of
// redirected input, with what it wrote to a redirected output kept.
void PosixTerminal::end_without_terminal() {
  ::raise(SIGHUP);
  if (redirected_output_ != nullptr) redirected_output_->flush();
  raw_mode::leave();
  std::_Exit(0);
}

bool PosixTerminal::input_readable() const {
  pollfd ready{input_fd_, POLLIN, 0};
  return ::poll(&ready, 1, 0) > 0;
}

void PosixTerminal::take_decoded() {
  while (std::optional<DecodedInput> item = decoder_.next()) {
    if (const KeyEvent* key = std::get_if<KeyEvent>(&*item)) {
      events_.add(*key, showing_notice_);
    } else if (std::holds_alternative<KittyFlagsReply>(*item)) {
      // The flags came before the device attributes: the terminal speaks the protocol.
      if (!query_answered_ && !protocol_pushed_ && output_is_terminal_) {
        protocol_pushed_ = true;
        update_leave_sequence();
        write_out(keyboard_push());
      }
    } else if (std::holds_alternative<DeviceAttributesReply>(*item)) {
      query_answered_ = true;
    }
  }
}

void PosixTerminal::await_query_answer() {
  const Clock::time_point deadline = Clock::now() + answer_wait_at_end;
  while (!query_answered_ && Clock::now() < deadline) {
    // A signal's byte in the wake pipe would end every wait at once.
    take_signals();
    wait_for(deadline);
  }
}

void PosixTerminal::write_out(const std::string& bytes) { write_all(output_fd_, bytes); }

void PosixTerminal::update_leave_sequence() {
  std::string sequence;
  if (output_is_terminal_) {
    sequence = Renderer::leave_sequence(linux_console_, encoding_);
    if (protocol_pushed_) sequence += keyboard_pop;
    if (keypad_transmit_) sequence += keypad_local;
  }
  raw_mode::set_leave_sequence(sequence);
  // The keypad's transmit mode comes back at every continue, in take_signals: a stop by SIGSTOP
  // writes no resume sequence.
  raw_mode::set_resume_sequence(protocol_pushed_ ? keyboard_push() : std::string());
}

void PosixTerminal::read_window_size() {
  winsize size{};
  if (output_is_terminal_ && ::ioctl(output_fd_, TIOCGWINSZ, &size) == 0) {
    window_rows_ = size.ws_row;
    window_columns_ = size.ws_col;
  }
  // A window of 24 rows shows 24 of the screen's rows at once.
  renderer_.set_terminal_rows(window_rows_);
}

// "CSI 8 ; rows ; columns t": the window grows to hold 80 x 25, and never shrinks.
std::string PosixTerminal::resize_request() const {
  return "\x1b[8;" + std::to_string(std::max(window_rows_, int{TextScreen::last_row})) + ";" +
         std::to_string(std::max(window_columns_, int{TextScreen::width})) + "t";
}

void PosixTerminal::end_at_notice() {
  events_.take_break_at_notice();
  write_out("\r\n*Break*\r\n");
  throw BreakAtNotice{};
}

// A size of 0 is unknown: the picture is drawn whole and the terminal clips it.
bool PosixTerminal::window_too_small() const {
  return window_rows_ > 0 && window_columns_ > 0 &&
         (window_rows_ < short_terminal_rows || window_columns_ < TextScreen::width);
}

bool PosixTerminal::window_short() const {
  return window_rows_ > 0 && window_columns_ > 0 &&
         (window_rows_ < TextScreen::last_row || window_columns_ < TextScreen::width);
}

}  // namespace tivora
