#include "vt/draw_changes.hpp"

#include <optional>

#include "vt/cell_moves.hpp"
#include "vt/cheapest_cell.hpp"
#include "vt/control_sequence.hpp"
#include "vt/pending_cells.hpp"

namespace tivora {
namespace {

constexpr int width = TextScreen::width;

int index_of(int row, int column) { return (row - 1) * width + (column - 1); }

void put_glyph(ShownTerminal& shown, Glyph glyph, std::string& out) {
  if (!set_fits(shown, glyph)) {
    out += select_character_set(glyph.set);
    shown.set = glyph.set;
  }
  out += glyph.bytes;
}

// pending: the cells still to draw, which the cells a rewrite writes again leave.
void take_move(ShownTerminal& shown, const CellGrid& wanted, const Glyphs& glyphs, const MovePlan& plan,
               int row, int column, PendingCells* pending, std::string& out) {
  append_move(plan, shown.cursor, row, column, out);
  if (plan.horizontal == Horizontal::rewrite) {
    for (int at = shown.cursor.column; at < column; ++at) {
      const int index = index_of(row, at);
      out += glyphs.of(wanted[static_cast<std::size_t>(index)].code).bytes;
      shown.cells[static_cast<std::size_t>(index)] = wanted[static_cast<std::size_t>(index)];
      if (pending != nullptr) pending->settle(index);
    }
  }
  shown.cursor = {row, column};
}

// At a changed blank, with the pen already in its background: erases the blanks of that
// background from here up to the last changed one of them with "CSI n X" when that is shorter
// than writing spaces (counting the step over them when more changes follow on the row). The
// cursor stays.
bool erase_run(ShownTerminal& shown, const CellGrid& wanted, PendingCells& pending, int row, int column,
               std::string& out) {
  const int first = index_of(row, column);
  const int row_end = index_of(row, width);
  const int background = background_of(wanted[static_cast<std::size_t>(first)].attribute);
  int last = first;
  for (int at = first; at <= row_end; ++at) {
    const Cell cell = wanted[static_cast<std::size_t>(at)];
    if (!is_blank(cell.code) || background_of(cell.attribute) != background) break;
    if (pending.has(at)) last = at;
  }
  bool more = false;
  for (int after = last + 1; after <= row_end && !more; ++after) more = pending.has(after);
  const int length = last - first + 1;
  if (csi_cost(length) + (more ? csi_cost(length) : 0) >= length) return false;
  append_csi(length, 'X', out);
  for (int index = first; index <= last; ++index) {
    shown.cells[static_cast<std::size_t>(index)] = wanted[static_cast<std::size_t>(index)];
    pending.settle(index);
  }
  return true;
}

}  // namespace

void draw_changes(ShownTerminal& shown, const CellGrid& wanted, const PenCodes& pens, const Glyphs& glyphs,
                  int next_attribute, std::string& out) {
  // The pen that draws the next character the program writes, when it writes one.
  const std::optional<Pen> last_pen =
      next_attribute < 0 ? std::nullopt : std::optional<Pen>(pen_for(static_cast<Attribute>(next_attribute)));
  const PenWeights& weights = pens.weights();
  PendingCells pending(shown, wanted, glyphs, last_pen, weights.order);
  const CheapestCell cheapest(weights, wanted, glyphs, pending, shown.region);
  for (;;) {
    // The glyphs of the last colour wait while changed cells that need another pen remain. The
    // first changed cell in reading order that needs another pen always heads a run (the pen of a
    // waiting glyph, or of a blank it draws, never carries over it), so the waiting never leaves
    // the frame without a cell to draw.
    const int waiting = pending.needing_other_pen() > 0 ? next_attribute : -1;
    int pick = -1;
    // A run goes on for free: the cell under the cursor, when the pen draws it as it is.
    if (shown.cursor.row != 0 && shown.cursor.column != 0) {
      const int here = index_of(shown.cursor.row, shown.cursor.column);
      const Cell cell = wanted[static_cast<std::size_t>(here)];
      if (pending.has(here) && pen_draws(shown.pen, cell.attribute, is_blank(cell.code)) &&
          !(waiting >= 0 && !is_blank(cell.code) && cell.attribute == waiting))
        pick = here;
    }
    if (pick < 0) pick = cheapest.find(shown, waiting);
    if (pick < 0) return;  // nothing left: the first changed cell of a row always heads a run
    const int row = pick / width + 1;
    const int column = pick % width + 1;
    take_move(shown, wanted, glyphs, plan_to(shown, wanted, glyphs, row, column), row, column, &pending, out);
    const Cell cell = wanted[static_cast<std::size_t>(pick)];
    const bool blank = is_blank(cell.code);
    pens.change(shown.pen, cell.attribute, blank, out);
    if (blank && erase_run(shown, wanted, pending, row, column, out)) continue;
    put_glyph(shown, glyphs.of(cell.code), out);
    shown.cells[static_cast<std::size_t>(pick)] = cell;
    pending.settle(pick);
    shown.cursor.column = column < width ? column + 1 : 0;
  }
}

void move_cursor(ShownTerminal& shown, const CellGrid& wanted, const Glyphs& glyphs, int row, int column,
                 std::string& out) {
  take_move(shown, wanted, glyphs, plan_to(shown, wanted, glyphs, row, column), row, column, nullptr, out);
}

}  // namespace tivora
