#include "console/console.hpp"

namespace tivora {

Console::Console(Terminal& terminal) : terminal_(terminal), keyboard_(terminal) {}

void Console::redirect_input(ByteSource* input) { input_ = input; }

void Console::redirect_output(ByteSink* output) {
  output_ = output;
  screen_.output_redirected = output != nullptr;
}

void Console::set_printer(ByteSink* printer) { printer_ = printer; }

// The next byte of the redirected input. A read that would wait is a wait of the program, so the
// screen is brought up to date before it, as before a wait for a key.
std::optional<std::uint8_t> Console::read_input_byte() {
  if (!input_->byte_ready()) present();
  return input_->read_byte();
}

// From the first screen operation on the display cursor is hidden; it is shown only while the
// line editor waits for a key.
void Console::begin_screen_operation() {
  if (screen_operation_begun_) return;
  screen_operation_begun_ = true;
  screen_.display.visible = false;
}

void Console::place_display_cursor(bool visible) {
  screen_.display.row = screen_.cursor_row;
  screen_.display.column = screen_.cursor_column;
  screen_.display.visible = visible;
}

}  // namespace tivora
