#include "wincon/console_cells.hpp"

#include "pc/code_page_437.hpp"

namespace tivora {

ConsoleCell console_cell(Cell cell, bool blink_shown) {
  // The console's attribute word has the PC's layout in its low byte, but bit 7 there is the
  // bright background, which the PC's colour text mode does not show.
  const int background = background_of(cell.attribute);
  // A blinking character is hidden by painting it in its background colour: yellow on blue, 0x1E
  // when shown, becomes 0x11.
  const int foreground = blinks(cell.attribute) && !blink_shown ? background : foreground_of(cell.attribute);
  const char32_t glyph = code_page_437_glyph(cell.code);
  return {static_cast<char16_t>(glyph), static_cast<std::uint16_t>(background << 4 | foreground)};
}

void ConsoleCellWriter::draw(const TextScreen& screen, bool blink_shown, ConsoleCellTarget& target) {
  std::array<ConsoleCell, TextScreen::width> row_cells{};
  int blinking = 0;
  for (int row = 0; row < TextScreen::last_row; ++row) {
    int first = -1;
    int last = -1;
    for (int column = 0; column < TextScreen::width; ++column) {
      const Cell cell = screen.at(row + 1, column + 1);
      if (blinks(cell.attribute)) ++blinking;
      const ConsoleCell look = console_cell(cell, blink_shown);
      row_cells[static_cast<std::size_t>(column)] = look;
      ConsoleCell& shown = shown_[static_cast<std::size_t>(row * TextScreen::width + column)];
      if (known_ && shown == look) continue;
      shown = look;
      if (first < 0) first = column;
      last = column;
    }
    if (first >= 0) {
      // One run per row spans the first to the last change, unchanged cells between included:
      // changes at columns 3 and 10 send 8 cells.
      target.write_cells(row, first,
                         std::span<const ConsoleCell>(row_cells).subspan(
                             static_cast<std::size_t>(first), static_cast<std::size_t>(last - first + 1)));
    }
  }
  blinking_cells_ = blinking;
  known_ = true;
}

}  // namespace tivora
