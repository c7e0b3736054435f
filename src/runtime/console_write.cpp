#include "runtime/console_write.hpp"

#include <algorithm>

namespace tivora {
namespace {

// Scrolls all 25 rows up by one; the new last row is blank in the colours of the cell the display
// cursor stood on.
void scroll_whole_screen(TextScreen& screen) {
  const Attribute fill = screen.at(TextScreen::last_row, screen.display.column).attribute;
  std::copy(screen.cells.begin() + TextScreen::width, screen.cells.end(), screen.cells.begin());
  for (int column = 1; column <= TextScreen::width; ++column) {
    screen.at(TextScreen::last_row, column) = Cell{' ', fill};
  }
}

void line_feed(TextScreen& screen) {
  if (screen.display.row == TextScreen::last_row) {
    scroll_whole_screen(screen);
  } else {
    ++screen.display.row;
  }
}

}  // namespace

void console_write(TextScreen& screen, std::string_view bytes, ByteSink* redirected) {
  if (redirected != nullptr) {
    redirected->write(bytes);
    return;
  }
  DisplayCursor& at = screen.display;
  // A full row leaves the display cursor shown in column 80; writing continues from there.
  at.column = std::min<std::uint8_t>(at.column, TextScreen::width);
  for (const char character : bytes) {
    const auto byte = static_cast<unsigned char>(character);
    if (byte == '\r') {
      at.column = 1;
    } else if (byte == '\n') {
      line_feed(screen);
    } else {
      screen.at(at.row, at.column).code = byte;
      if (at.column == TextScreen::width) {
        at.column = 1;
        line_feed(screen);
      } else {
        ++at.column;
      }
    }
  }
}

void console_line_end(TextScreen& screen, ByteSink* redirected) {
  console_write(screen, "\r\n", redirected);
  // On the screen the TextScreen cursor goes to the display cursor's new row, which lies further
  // down than the row below its own when the text before the line end wrapped past column 80.
  // Redirected, the display cursor stays, and the TextScreen cursor moves one row.
  const int row = redirected != nullptr ? screen.cursor_row + 1 : screen.display.row;
  screen.cursor_row = static_cast<std::uint8_t>(std::min(row, TextScreen::scroll_bottom));
  screen.cursor_column = 1;
}

}  // namespace tivora
