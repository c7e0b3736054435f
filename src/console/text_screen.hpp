#pragma once
// The one screen of the program: 25 rows of 80 cells, the cursor and the colours. It is the truth;
// the terminal shows a copy of it.

#include <array>
#include <cstddef>
#include <cstdint>

#include "console/cell.hpp"
#include "console/display_cursor.hpp"

namespace tivora {

struct TextScreen {
  static constexpr int width = 80;
  static constexpr int scroll_top = 1;
  static constexpr int scroll_bottom = 24;
  static constexpr int last_row = 25;

  std::array<Cell, last_row * width> cells{};

  std::uint8_t cursor_row = 1;     // 1..25
  std::uint8_t cursor_column = 1;  // 1..81; 81: the row is full
  std::uint8_t foreground = 7;     // 0..31, 16..31 blink
  std::uint8_t background = 0;     // 0..15
  Attribute attribute = 7;

  bool output_redirected = false;
  std::uint8_t output_column = 1;  // column count of the text sent to a redirected output
  bool printer_echo = false;
  bool key_legend = false;

  DisplayCursor display;

  // Rows and columns count from 1.
  Cell& at(int row, int column) { return cells[static_cast<std::size_t>((row - 1) * width + (column - 1))]; }
  const Cell& at(int row, int column) const {
    return cells[static_cast<std::size_t>((row - 1) * width + (column - 1))];
  }
};

// Fills rows `first` to `last` with blanks in `attribute`.
void blank_rows(TextScreen& screen, int first, int last, Attribute attribute);

// Moves rows 2 to 24 up to rows 1 to 23 and blanks row 24 in the current attribute; row 25 stays.
void scroll_region_up(TextScreen& screen);

// The cells left on the cursor's row for an item: none once the row is full (column 81 and, for
// the column count of a redirected output, beyond).
constexpr int cells_left(int column) {
  return column > TextScreen::width ? 0 : TextScreen::width + 1 - column;
}

}  // namespace tivora
