/*
 * Blanks and scrolls whole rows as single runs of cells, since the rows lie end to end in one
 * array.
 */
#include "console/text_screen.hpp"

#include <algorithm>

namespace tivora {

void blank_rows(TextScreen& screen, int first, int last, Attribute attribute) {
  std::fill(&screen.at(first, 1), &screen.at(last, TextScreen::width) + 1, Cell{' ', attribute});
}

void scroll_region_up(TextScreen& screen) {
  // The ranges overlap, which std::copy allows because the destination starts first.
  std::copy(&screen.at(TextScreen::scroll_top + 1, 1),
            &screen.at(TextScreen::scroll_bottom, TextScreen::width) + 1,
            &screen.at(TextScreen::scroll_top, 1));
  blank_rows(screen, TextScreen::scroll_bottom, TextScreen::scroll_bottom, screen.attribute);
}

}  // namespace tivora
