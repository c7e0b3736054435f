#pragma once
// Finds, from the copy of the terminal and the screen alone, whether a band of rows has moved up
// since the copy was taken: rows 1..24 (the Console's scroll region) or all 25 rows (the run-time
// frame's console output). Scrolling the terminal and drawing what remains is then cheaper than
// drawing the moved rows again.

#include "vt/cell_look.hpp"

namespace tivora {

struct ScrollGuess {
  int bottom = 0;           // last row of the band, 24 or 25; 0 when no scroll pays
  int rows = 0;             // rows the band moved up
  int fill_background = 0;  // background for the rows the scroll brings in at the bottom
  friend constexpr bool operator==(const ScrollGuess&, const ScrollGuess&) = default;
};

// A scroll costs at most about 20 bytes (the scroll region, the fill colour, the scroll itself);
// it must spare more cells than that to pay, and it can spare no more cells than have changed.
constexpr int least_scroll_saving = 24;
constexpr bool scroll_could_pay(int changed_cells) { return changed_cells >= least_scroll_saving; }

// last_row: the area's last row on the terminal, 25, or 24 on a terminal of 24 rows (whose
// region of rows 1 to 24 is the whole screen; the grid's row 25 is then never drawn).
ScrollGuess detect_scroll(const CellGrid& shown, const CellGrid& wanted, int last_row = TextScreen::last_row);

// The copy after the terminal has scrolled: the band's rows moved up, the rows brought in blank in
// the fill background.
void apply_scroll(CellGrid& cells, const ScrollGuess& scroll);

}  // namespace tivora
