#pragma once
// The Console: the TextScreen and the keyboard as the Tutor uses them.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/where.hpp"
#include "console/byte_stream.hpp"
#include "console/keyboard.hpp"
#include "console/terminal.hpp"
#include "console/text_screen.hpp"

namespace tivora {

// Runs before every step of the Tutor and again and again while the line editor waits: acts on
// the break, pause and printer-echo requests. Installed by the run-time frame.
class BreakCheck {
 public:
  virtual ~BreakCheck() = default;
  virtual void check_break() = 0;
};

// Flags of input_line.
namespace input_flags {
inline constexpr std::uint8_t no_question_mark = 1;
inline constexpr std::uint8_t no_line_end = 2;
}  // namespace input_flags

class Console {
 public:
  explicit Console(Terminal& terminal);

  // Devices, set once at start by the run-time frame.
  void redirect_input(ByteSource* input);  // standard input is not the console
  void redirect_output(ByteSink* output);  // standard output is not the console
  void set_printer(ByteSink* printer);     // where printer echo writes
  void set_keyboard_hook(KeyboardHook* hook) { keyboard_.set_hook(hook); }
  void set_break_check(BreakCheck* check) { break_check_ = check; }

  TextScreen& screen() { return screen_; }
  const TextScreen& screen() const { return screen_; }
  Keyboard& keyboard() { return keyboard_; }
  bool input_redirected() const { return input_ != nullptr; }
  bool output_redirected() const { return screen_.output_redirected; }
  ByteSink* output() { return output_; }

  // Screen and printing.
  void clear_screen();
  void locate(std::optional<int> row, std::optional<int> column, Where where = Where::current());
  void set_color(std::optional<int> foreground, std::optional<int> background,
                 Where where = Where::current());
  void print_text(std::string_view text, bool end_line, Where where = Where::current());
  void print_number(double value, bool end_line, Where where = Where::current());
  // The one character writer: the ordinary characters, the control codes it acts on, printer echo
  // and redirected output. A printer that fails raises its device error at `where`.
  void write_char(std::uint8_t code, Where where = Where::current());
  // write_char of every byte of `text` as one print operation: the same screen and bytes, with
  // the printer echo of them all in one write, made after the first byte's action.
  void write_text(std::string_view text, Where where = Where::current());
  // The line end on the screen only: column 1 of the next row, scrolling rows 1 to 24 from row 24
  // or 25. Neither echoed nor redirected, and the display cursor stays; write_char(13) is the line
  // end that is.
  void new_line();
  // The ordinary-character path of write_char on the screen only: wraps at column 81, stores the
  // glyph of any code (1..31 included) and moves right. Never echoed, never redirected; the line
  // editor draws the typed line with it.
  void put_glyph(std::uint8_t code);
  // Shows the function-key legend on row 25, or blanks the row, in the current colours.
  void set_key_legend(bool on);
  // The console bell, sounding after the screen changes made before it.
  void sound_bell();
  // Moves the display cursor to the TextScreen cursor, shown or hidden. Screen operations keep it
  // hidden; the line editor shows it while it waits for a key.
  void place_display_cursor(bool visible);

  // One key that gives a character code, shown nowhere; keys without one are thrown away while
  // the wait goes on. From a redirected input: one byte, whatever it is; at the end of the input
  // the program ends (ProgramEnd).
  std::string read_key();

  // A prompted line of numbers, asked again until every field converts.
  void input_line(std::string_view prompt, std::uint8_t flags, std::span<double* const> targets,
                  Where where = Where::current());
  std::string edit_line(Where where = Where::current());

  // The break, pause and printer-echo check; a no-op until the run-time frame installs one.
  void check_break() {
    if (break_check_ != nullptr) break_check_->check_break();
  }

  // Brings the terminal up to date; called where the program waits.
  void present() { terminal_.present(screen_); }

 private:
  std::optional<std::uint8_t> read_input_byte();
  void begin_screen_operation();
  void act_on_control(std::uint8_t code);
  void write_redirected(std::uint8_t code);
  void write_redirected_run(std::string_view text, bool line_end = false);
  void echo_to_printer(std::string_view bytes, Where where);
  // A failed write to the printer: its error number and the bytes it took before failing.
  struct PrinterFailure {
    std::uint8_t number;
    std::size_t bytes_taken;
  };
  std::optional<PrinterFailure> write_to_printer(std::string_view bytes);
  bool line_break_needed(std::size_t length) const;
  void break_line_for_item(Where where);
  bool fits_as_block(std::string_view text) const;
  void write_block(std::string_view text);

  Terminal& terminal_;
  Keyboard keyboard_;
  TextScreen screen_;
  ByteSource* input_ = nullptr;
  ByteSink* output_ = nullptr;
  ByteSink* printer_ = nullptr;
  BreakCheck* break_check_ = nullptr;
  bool screen_operation_begun_ = false;  // the first screen operation has run

  // The printer echo of the print operation under way, when echo is on: every byte it will echo,
  // written whole when the first of its actions echoes. The later echoes are in it already; when
  // the write failed, they go on drawing until the one whose bytes hold the first byte the printer
  // did not take, which raises the failure, so that the screen stops where an echo per character
  // stops it.
  class EchoBatch;
  std::string echo_batch_;                        // its bytes
  bool echo_batching_ = false;                    // an operation with echo is under way
  bool echo_batch_written_ = false;               // its first echo wrote them
  std::optional<std::uint8_t> echo_batch_error_;  // the failed write's error number
  std::size_t echo_batch_taken_ = 0;              // the bytes it took that no echo has stood for yet
};

std::string to_upper(std::string_view text);
bool string_equal(std::string_view a, std::string_view b);
std::string char_from_code(int code, Where where = Where::current());

}  // namespace tivora
