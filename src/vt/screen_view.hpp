#pragma once
// What a terminal of 24 rows shows of the 25-row TextScreen: 24 rows at once, chosen so that what
// matters is in view. The Tutor writes in rows 2 to 19 and scrolls rows 1 to 24; row 25 holds
// only the key legend and what the run-time writes there. So the view is rows 1 to 24 while row
// 25 shows nothing, and rows 2 to 25 while it does; the cursor's row, when the cursor shows, is
// always in view (row 1 shows rows 1 to 24, row 25 rows 2 to 25).

#include "console/text_screen.hpp"

namespace tivora {

inline constexpr int short_terminal_rows = TextScreen::last_row - 1;

// The screen's row that the terminal's first row shows: 1 or 2.
int first_shown_row(const TextScreen& screen);

// The screen as the terminal shows it: rows first..first + 23 in rows 1 to 24 and the display
// cursor moved with them; row 25 blank in light grey on black, a row that is never drawn.
void make_view(const TextScreen& screen, int first, TextScreen& view);

}  // namespace tivora
