#pragma once
// How a cell looks on the terminal. A blank (code 32, and 0 and 255, whose glyphs are blank) shows
// only its background: its foreground and blink cannot be seen.

#include <array>
#include <cstdint>

#include "console/cell.hpp"
#include "console/text_screen.hpp"

namespace tivora {

using CellGrid = std::array<Cell, TextScreen::last_row * TextScreen::width>;

constexpr bool is_blank(std::uint8_t code) { return code == ' ' || code == 0 || code == 255; }

constexpr bool looks_same(Cell shown, Cell wanted) {
  if (is_blank(shown.code) && is_blank(wanted.code)) {
    return background_of(shown.attribute) == background_of(wanted.attribute);
  }
  return shown == wanted;
}

}  // namespace tivora
