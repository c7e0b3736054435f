// print_text: the fit rule, then the item byte by byte, or as one block when it can be.

#include <algorithm>

#include "console/console.hpp"
#include "console/echo_batch.hpp"

namespace tivora {
namespace {

bool holds_control_codes(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < ' '; });
}

}  // namespace

void Console::print_text(std::string_view text, bool end_line, Where where) {
  begin_screen_operation();
  const bool line_break = line_break_needed(text.size());
  EchoBatch echo(*this);
  if (echo.active()) {
    if (line_break) echo.add_line_end();
    echo.add_text(text);
    if (end_line) echo.add_line_end();
  }
  if (line_break) break_line_for_item(where);
  if (screen_.output_redirected) {
    write_redirected_run(text, end_line);
    return;
  }
  if (fits_as_block(text)) {
    write_block(text);
  } else {
    for (char c : text) write_char(static_cast<std::uint8_t>(c), where);
  }
  if (end_line) write_char('\r', where);
}

void Console::write_text(std::string_view text, Where where) {
  if (screen_.output_redirected) {
    begin_screen_operation();
    write_redirected_run(text);
    return;
  }
  EchoBatch echo(*this);
  if (echo.active()) echo.add_text(text);
  for (const char c : text) write_char(static_cast<std::uint8_t>(c), where);
}

// The fit rule: an item longer than the rest of the row starts on the next row, unless the cursor
// stands in column 1.
bool Console::line_break_needed(std::size_t length) const {
  const int column = screen_.output_redirected ? screen_.output_column : screen_.cursor_column;
  return column != 1 && length > static_cast<std::size_t>(cells_left(column));
}

// The fit rule's line break. A redirected output counts its own column and gets the line end as
// bytes; printer echo gets it too, so that the printed copy breaks where the screen does.
void Console::break_line_for_item(Where where) {
  if (screen_.output_redirected) {
    write_redirected('\r');
    return;
  }
  new_line();
  if (screen_.printer_echo) echo_to_printer("\r\n", where);
}

// With echo the item goes byte by byte, so that a failing printer stops it at the cell of the byte
// it failed on.
bool Console::fits_as_block(std::string_view text) const {
  return !screen_.printer_echo &&
         text.size() <= static_cast<std::size_t>(cells_left(screen_.cursor_column)) &&
         !holds_control_codes(text);
}

// An item without control codes that fits on the rest of the row, in one piece: the same cells and
// cursor as writing it byte by byte.
void Console::write_block(std::string_view text) {
  if (text.empty()) return;
  Cell* cell = &screen_.at(screen_.cursor_row, screen_.cursor_column);
  for (char c : text) *cell++ = Cell{static_cast<std::uint8_t>(c), screen_.attribute};
  screen_.cursor_column = static_cast<std::uint8_t>(screen_.cursor_column + text.size());
}

}  // namespace tivora
