#include "vt/screen_view.hpp"

#include <algorithm>

#include "vt/cell_look.hpp"

namespace tivora {
namespace {

constexpr int width = TextScreen::width;

bool row_shows_nothing(const TextScreen& screen, int row) {
  const auto first = screen.cells.begin() + (row - 1) * width;
  return std::all_of(first, first + width, [](Cell cell) { return is_blank(cell.code); });
}

}  // namespace

int first_shown_row(const TextScreen& screen) {
  const DisplayCursor& display = screen.display;
  if (display.visible) {
    const int row = std::clamp<int>(display.row, 1, TextScreen::last_row);
    if (row == 1) return 1;
    if (row == TextScreen::last_row) return 2;
  }
  return row_shows_nothing(screen, TextScreen::last_row) ? 1 : 2;
}

void make_view(const TextScreen& screen, int first, TextScreen& view) {
  first = std::clamp(first, 1, 2);
  view = screen;
  const auto source = screen.cells.begin() + (first - 1) * width;
  std::copy(source, source + short_terminal_rows * width, view.cells.begin());
  std::fill(view.cells.begin() + short_terminal_rows * width, view.cells.end(), Cell{' ', 0x07});
  const int row = std::clamp<int>(screen.display.row, 1, TextScreen::last_row) - (first - 1);
  view.display.row = static_cast<std::uint8_t>(std::clamp(row, 1, short_terminal_rows));
}

}  // namespace tivora
