#pragma once
// Finds the pending cell that is cheapest to draw next: the fewest bytes of cursor move, SGR change
// and character set selection, the first in reading order among equals, only among the cells that
// head a run. The same cell as looking at every pending cell would find, but found by looking
// only at those that can still beat the best found: the looks are taken cheapest pen change
// first, and a look or a row is passed over once even its cheapest move cannot win.

#include <array>
#include <cstdint>

#include "console/text_screen.hpp"
#include "vt/glyphs.hpp"
#include "vt/pen.hpp"
#include "vt/pending_cells.hpp"
#include "vt/shown_terminal.hpp"

namespace tivora {

// The bytes of moves from a cursor on one row (0: unknown) to the cells of each row.
struct RowMoves {
  // The fewest bytes of a move to any other cell of the row.
  std::array<std::int8_t, TextScreen::last_row> least{};
  // Bit r - 1 of within[t]: a move to row r may cost t bytes or fewer. No move to the first
  // column of a row costs more than 5 ("CSI 25 H").
  std::array<std::uint32_t, 6> within{};
  // The bytes of a move to a cell more than 9 columns away from the cursor's, or to any cell
  // when the cursor's column is unknown: in column 1, in columns 2..9, in columns 10..80.
  std::array<std::array<std::int8_t, 3>, TextScreen::last_row> away{};
};

// By the cursor's row and whether its column is known: row * 2 + known.
using RowMovesByCursor = std::array<RowMoves, (TextScreen::last_row + 1) * 2>;

class CheapestCell {
 public:
  // For one frame: the arguments must outlive the search, `pending` must order its colours as
  // `weights` does (PenWeights::order), and the scroll region must not change meanwhile.
  CheapestCell(const PenWeights& weights, const CellGrid& wanted, const Glyphs& glyphs,
               const PendingCells& pending, ScrollRegion region);

  // The index of the cell, from the terminal as `shown` has it; -1 when no cell is pending.
  // waiting: the attribute whose glyphs are not to be drawn yet, or -1.
  int find(const ShownTerminal& shown, int waiting) const;

 private:
  const PenWeights& weights_;
  const CellGrid& wanted_;
  const Glyphs& glyphs_;
  const PendingCells& pending_;
  const RowMovesByCursor& row_moves_;
};

}  // namespace tivora
