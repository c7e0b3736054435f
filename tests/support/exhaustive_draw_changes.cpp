// The greedy drawing order found the plain way: every step looks at every changed cell and takes
// the cheapest to reach (cursor move, pen change and character set), the first in reading order
// among equals. Quadratic in the changed cells, so only tests and benchmarks use it.
#include "support/exhaustive_draw_changes.hpp"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string_view>
#include <vector>

#include "vt/control_sequence.hpp"

namespace tivora {
namespace {

constexpr int width = TextScreen::width;

// Writing four cells again costs at least 4 bytes, as much as "CSI 4 C".
constexpr int longest_rewrite = 3;

int index_of(int row, int column) { return (row - 1) * width + (column - 1); }

// Whether the terminal draws the glyph as it is, without selecting another character set.
bool set_fits(const ShownTerminal& shown, Glyph glyph) {
  return glyph.set == CharacterSet::either || glyph.set == shown.set;
}

// Bytes of selecting the glyph's character set: 0 when the terminal already draws from it.
int set_cost(const ShownTerminal& shown, Glyph glyph) {
  return set_fits(shown, glyph) ? 0 : static_cast<int>(select_character_set(glyph.set).size());
}

void put_glyph(ShownTerminal& shown, Glyph glyph, std::string& out) {
  if (!set_fits(shown, glyph)) {
    out += select_character_set(glyph.set);
    shown.set = glyph.set;
  }
  out += glyph.bytes;
}

// Bytes of writing again, with the pen and character set as they are, the cells of `row` from
// column `from` up to before `to`; -1 when the pen or the set cannot draw one of them.
int rewrite_cost(const ShownTerminal& shown, const CellGrid& wanted, const Glyphs& glyphs, int row, int from,
                 int to) {
  if (from == 0 || to <= from || to - from > longest_rewrite) return -1;
  int bytes = 0;
  for (int column = from; column < to; ++column) {
    const Cell cell = wanted[static_cast<std::size_t>(index_of(row, column))];
    const Glyph glyph = glyphs.of(cell.code);
    if (!pen_draws(shown.pen, cell.attribute, is_blank(cell.code)) || !set_fits(shown, glyph)) return -1;
    bytes += static_cast<int>(glyph.bytes.size());
  }
  return bytes;
}

MovePlan plan_to(const ShownTerminal& shown, const CellGrid& wanted, const Glyphs& glyphs, int row,
                 int column) {
  return plan_move(shown.cursor, row, column, shown.line_feed_bottom(),
                   rewrite_cost(shown, wanted, glyphs, row, shown.cursor.column, column));
}

void take_move(ShownTerminal& shown, const CellGrid& wanted, const Glyphs& glyphs, const MovePlan& plan,
               int row, int column, std::string& out) {
  append_move(plan, shown.cursor, row, column, out);
  if (plan.horizontal == Horizontal::rewrite) {
    for (int at = shown.cursor.column; at < column; ++at) {
      const auto index = static_cast<std::size_t>(index_of(row, at));
      out += glyphs.of(wanted[index].code).bytes;
      shown.cells[index] = wanted[index];
    }
  }
  shown.cursor = {row, column};
}

bool changed(const ShownTerminal& shown, const CellGrid& wanted, int index) {
  const auto at = static_cast<std::size_t>(index);
  return !looks_same(shown.cells[at], wanted[at]);
}

// At a changed blank, with the pen already in its background: erases the blanks of that
// background from here up to the last changed one of them with "CSI n X" when that is shorter
// than writing spaces (counting the step over them when more changes follow on the row). The
// cursor stays.
bool erase_run(ShownTerminal& shown, const CellGrid& wanted, int row, int column, std::string& out) {
  const int first = index_of(row, column);
  const int row_end = index_of(row, width);
  const int background = background_of(wanted[static_cast<std::size_t>(first)].attribute);
  int last = first;
  int at = first;
  for (; at <= row_end; ++at) {
    const Cell cell = wanted[static_cast<std::size_t>(at)];
    if (!is_blank(cell.code) || background_of(cell.attribute) != background) break;
    if (changed(shown, wanted, at)) last = at;
  }
  bool more = false;
  for (int after = last + 1; after <= row_end && !more; ++after) more = changed(shown, wanted, after);
  const int length = last - first + 1;
  if (csi_cost(length) + (more ? csi_cost(length) : 0) >= length) return false;
  append_csi(length, 'X', out);
  for (int index = first; index <= last; ++index)
    shown.cells[static_cast<std::size_t>(index)] = wanted[static_cast<std::size_t>(index)];
  return true;
}

// Whether the pen, as drawing `before` leaves it, draws `cell` too: the same colours, or a blank
// on the same background.
bool pen_carries(Cell before, Cell cell) {
  if (is_blank(cell.code)) return background_of(before.attribute) == background_of(cell.attribute);
  return !is_blank(before.code) && before.attribute == cell.attribute;
}

// Whether a changed cell is where drawing should begin: not the continuation of a changed cell a
// little to its left from which the pen carries over it and over the unchanged cells between
// (which a move writes again for a byte or two). Starting in the middle of such a run would cost
// a second move for its left part.
bool starts_run(const ShownTerminal& shown, const CellGrid& wanted, int index) {
  const Cell cell = wanted[static_cast<std::size_t>(index)];
  const int row_start = index - index % width;
  for (int left = index - 1; left >= row_start && left >= index - 1 - longest_rewrite; --left) {
    const Cell before = wanted[static_cast<std::size_t>(left)];
    if (changed(shown, wanted, left)) return !pen_carries(before, cell);
    if (!pen_carries(cell, before)) return true;
  }
  return true;
}

// The colour a frame ends in when it can, that of the next character the program writes (-1:
// none): its glyphs wait while changed cells that need another pen remain. Blanks on its
// background need no other pen.
struct LastColour {
  int attribute;
  Pen pen;

  bool waits(Cell cell) const {
    return attribute >= 0 && !is_blank(cell.code) && cell.attribute == attribute;
  }
  bool needs_other_pen(Cell cell) const { return !pen_draws(pen, cell.attribute, is_blank(cell.code)); }
};

}  // namespace

void exhaustive_draw_changes(ShownTerminal& shown, const CellGrid& wanted, const PenCodes& pens,
                             const Glyphs& glyphs, int next_attribute, std::string& out) {
  std::vector<std::uint16_t> pending;
  for (int index = 0; index < static_cast<int>(wanted.size()); ++index) {
    if (changed(shown, wanted, index)) pending.push_back(static_cast<std::uint16_t>(index));
  }
  const LastColour last{next_attribute,
                        next_attribute < 0 ? Pen{} : pen_for(static_cast<Attribute>(next_attribute))};
  // Whether the glyphs of the last colour must still wait.
  const auto others_remain = [&] {
    return next_attribute >= 0 && std::any_of(pending.begin(), pending.end(), [&](std::uint16_t index) {
             return changed(shown, wanted, index) && last.needs_other_pen(wanted[index]);
           });
  };
  for (;;) {
    int pick = -1;
    MovePlan plan;
    // A run goes on for free: the cell under the cursor, when the pen draws it as it is.
    if (shown.cursor.row != 0 && shown.cursor.column != 0) {
      const int here = index_of(shown.cursor.row, shown.cursor.column);
      const Cell cell = wanted[static_cast<std::size_t>(here)];
      if (changed(shown, wanted, here) && pen_draws(shown.pen, cell.attribute, is_blank(cell.code)) &&
          !(last.waits(cell) && others_remain()))
        pick = here;
    }
    if (pick < 0) {
      std::erase_if(pending, [&](std::uint16_t index) { return !changed(shown, wanted, index); });
      // The first changed cell in reading order that needs another pen always heads a run (the
      // pen of a waiting glyph, or of a blank it draws, never carries over it), so the waiting
      // never leaves the frame without a cell to draw.
      const bool wait = others_remain();
      int best = INT_MAX;
      for (const std::uint16_t index : pending) {
        const Cell cell = wanted[index];
        if (wait && last.waits(cell)) continue;
        if (!starts_run(shown, wanted, index)) continue;
        const int pen_cost = pens.weights().change_cost(shown.pen, cell.attribute, is_blank(cell.code)) +
                             set_cost(shown, glyphs.of(cell.code));
        if (pen_cost >= best) continue;
        const MovePlan candidate = plan_to(shown, wanted, glyphs, index / width + 1, index % width + 1);
        if (candidate.cost + pen_cost < best) {
          best = candidate.cost + pen_cost;
          pick = index;
          plan = candidate;
          if (best == 1) break;  // only the cell under the cursor costs less
        }
      }
      if (pick < 0) return;  // the first changed cell of a row always starts a run
    }
    const int row = pick / width + 1;
    const int column = pick % width + 1;
    take_move(shown, wanted, glyphs, plan, row, column, out);
    const Cell cell = wanted[static_cast<std::size_t>(pick)];
    const bool blank = is_blank(cell.code);
    pens.change(shown.pen, cell.attribute, blank, out);
    if (blank && erase_run(shown, wanted, row, column, out)) continue;
    put_glyph(shown, glyphs.of(cell.code), out);
    shown.cells[static_cast<std::size_t>(pick)] = cell;
    shown.cursor.column = column < width ? column + 1 : 0;
  }
}

}  // namespace tivora
