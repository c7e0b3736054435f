#pragma once
// The shortest move of the terminal's cursor to a cell of the 80 x 25 area, counting the cells a
// move may write again on its way (see cursor_moves.hpp).

#include "vt/cursor_moves.hpp"
#include "vt/glyphs.hpp"
#include "vt/shown_terminal.hpp"

namespace tivora {

// Writing four cells again costs at least 4 bytes, as much as "CSI 4 C".
constexpr int longest_rewrite = 3;

// Whether the terminal draws the glyph as it is, without selecting another character set.
inline bool set_fits(const ShownTerminal& shown, Glyph glyph) {
  return glyph.set == CharacterSet::either || glyph.set == shown.set;
}

// The plan from the cursor's place to (row, column) of `wanted`, where the cells between, if
// written again, must look as `wanted` has them.
MovePlan plan_to(const ShownTerminal& shown, const CellGrid& wanted, const Glyphs& glyphs, int row,
                 int column);

}  // namespace tivora
