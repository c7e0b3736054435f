#include "vt/cell_moves.hpp"

namespace tivora {
namespace {

// Bytes of writing again, with the pen and character set as they are, the cells of `row` from
// column `from` up to before `to`; -1 when the pen or the set cannot draw one of them.
int rewrite_cost(const ShownTerminal& shown, const CellGrid& wanted, const Glyphs& glyphs, int row, int from,
                 int to) {
  if (from == 0 || to <= from || to - from > longest_rewrite) return -1;
  int bytes = 0;
  for (int column = from; column < to; ++column) {
    const Cell cell = wanted[static_cast<std::size_t>((row - 1) * TextScreen::width + (column - 1))];
    const Glyph glyph = glyphs.of(cell.code);
    if (!pen_draws(shown.pen, cell.attribute, is_blank(cell.code)) || !set_fits(shown, glyph)) return -1;
    bytes += static_cast<int>(glyph.bytes.size());
  }
  return bytes;
}

}  // namespace

MovePlan plan_to(const ShownTerminal& shown, const CellGrid& wanted, const Glyphs& glyphs, int row,
                 int column) {
  return plan_move(shown.cursor, row, column, shown.line_feed_bottom(),
                   rewrite_cost(shown, wanted, glyphs, row, shown.cursor.column, column));
}

}  // namespace tivora
