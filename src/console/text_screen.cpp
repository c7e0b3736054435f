#include "console/text_screen.hpp"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace tivora {

// The first row cell by cell, then the rows filled so far copied on behind them, doubling: a
// clear of the whole screen is a few block copies rather than 2,000 stores of one cell.
void blank_rows(TextScreen& screen, int first, int last, Attribute attribute) {
  Cell* const start = &screen.at(first, 1);
  const std::size_t count = static_cast<std::size_t>(last - first + 1) * TextScreen::width;
  std::fill(start, start + TextScreen::width, Cell{' ', attribute});
  for (std::size_t done = TextScreen::width; done < count;) {
    const std::size_t step = std::min(done, count - done);
    std::memcpy(start + done, start, step * sizeof(Cell));
    done += step;
  }
}

void scroll_region_up(TextScreen& screen) {
  // The ranges overlap, which std::copy allows because the destination starts first.
  std::copy(&screen.at(TextScreen::scroll_top + 1, 1),
            &screen.at(TextScreen::scroll_bottom, TextScreen::width) + 1,
            &screen.at(TextScreen::scroll_top, 1));
  blank_rows(screen, TextScreen::scroll_bottom, TextScreen::scroll_bottom, screen.attribute);
}

}  // namespace tivora
