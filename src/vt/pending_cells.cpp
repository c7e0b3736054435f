#include "vt/pending_cells.hpp"

#include <cstring>

namespace tivora {
namespace {

constexpr int width = TextScreen::width;

// Whether the pen, as drawing `before` leaves it, draws `cell` too: the same colours, or a blank
// on the same background.
bool pen_carries(Cell before, Cell cell) {
  if (is_blank(cell.code)) return background_of(before.attribute) == background_of(cell.attribute);
  return !is_blank(before.code) && before.attribute == cell.attribute;
}

}  // namespace

PendingCells::PendingCells(const ShownTerminal& shown, const CellGrid& wanted, const Glyphs& glyphs,
                           std::optional<Pen> final_pen, const ColourOrder& order)
    : wanted_(wanted), glyphs_(glyphs), final_pen_(final_pen), order_(order) {
  slot_of_.fill(-1);
  // Room for the looks and rows of most frames, so that they are not copied as they grow.
  looks_.reserve(256);
  rows_.reserve(512);
  // The looks, and a place for each row of each. Most frames change a few cells: four equal
  // cells are passed over at once.
  static_assert(sizeof(Cell) == 2 && width % 4 == 0);
  for (int row = 0; row < TextScreen::last_row; ++row) {
    for (int column = 1; column <= width; ++column) {
      const auto at = static_cast<std::size_t>(row * width + column - 1);
      if (column % 4 == 1 && std::memcmp(&shown.cells[at], &wanted[at], 4 * sizeof(Cell)) == 0) {
        column += 3;
        continue;
      }
      if (looks_same(shown.cells[at], wanted[at])) continue;
      pending_[static_cast<std::size_t>(row)].add(column);
      auto& slot = slot_of_[static_cast<std::size_t>(look_of(wanted[at]))];
      if (slot < 0) {
        slot = static_cast<std::int16_t>(looks_.size());
        looks_.emplace_back();
      }
      LookCells& cells = looks_[static_cast<std::size_t>(slot)];
      if ((cells.rows >> row & 1) == 0) {
        cells.rows |= std::uint32_t{1} << row;
        cells.place[static_cast<std::size_t>(row)] = static_cast<std::uint16_t>(rows_.size());
        rows_.emplace_back();
      }
    }
  }
  for (int row = 0; row < TextScreen::last_row; ++row) {
    for (RowBits left = pending_[static_cast<std::size_t>(row)]; !left.empty(); left = left.without_first()) {
      const int column = left.first();
      const int index = row * width + column - 1;
      const Cell cell = wanted[static_cast<std::size_t>(index)];
      const int look = look_of(cell);
      LookCells& cells = looks_[static_cast<std::size_t>(slot_of_[static_cast<std::size_t>(look)])];
      rows_[cells.place[static_cast<std::size_t>(row)]].add(column);
      ++cells.count;
      if (look < blank_looks) {
        blank_backgrounds_ |=
            static_cast<std::uint8_t>(1u << order.background[static_cast<std::size_t>(look)]);
      } else {
        const int group = group_of(glyphs.of(cell.code).set, cell.attribute);
        glyph_groups_ |= std::uint64_t{1} << group;
        foregrounds_[static_cast<std::size_t>(group)] |= static_cast<std::uint16_t>(
            1u << order.foreground[static_cast<std::size_t>(foreground_of(cell.attribute))]);
      }
      if (needs_other_pen(cell)) ++needing_other_pen_;
      if (starts_run(index)) heads_[static_cast<std::size_t>(row)].add(column);
    }
  }
}

int PendingCells::look_of(Cell cell) const {
  if (is_blank(cell.code)) return background_of(cell.attribute);
  return glyph_look(glyphs_.of(cell.code).set, cell.attribute);
}

bool PendingCells::starts_run(int index) const {
  const Cell cell = wanted_[static_cast<std::size_t>(index)];
  const int row_start = index - index % width;
  for (int left = index - 1; left >= row_start && left >= index - 1 - longest_rewrite; --left) {
    const Cell before = wanted_[static_cast<std::size_t>(left)];
    if (has(left)) return !pen_carries(before, cell);
    if (!pen_carries(cell, before)) return true;
  }
  return true;
}

bool PendingCells::needs_other_pen(Cell cell) const {
  return final_pen_ && !pen_draws(*final_pen_, cell.attribute, is_blank(cell.code));
}

void PendingCells::settle(int index) {
  if (!has(index)) return;
  const std::size_t row = row_of(index);
  const int column = column_of(index);
  pending_[row].remove(column);
  heads_[row].remove(column);
  const Cell cell = wanted_[static_cast<std::size_t>(index)];
  const int look = look_of(cell);
  LookCells& cells = looks_[static_cast<std::size_t>(slot_of_[static_cast<std::size_t>(look)])];
  RowBits& on_row = rows_[cells.place[row]];
  on_row.remove(column);
  if (on_row.empty()) cells.rows &= ~(std::uint32_t{1} << row);
  if (--cells.count == 0) {
    slot_of_[static_cast<std::size_t>(look)] = -1;
    if (look < blank_looks) {
      blank_backgrounds_ &=
          static_cast<std::uint8_t>(~(1u << order_.background[static_cast<std::size_t>(look)]));
    } else {
      const int group = group_of(glyphs_.of(cell.code).set, cell.attribute);
      auto& foregrounds = foregrounds_[static_cast<std::size_t>(group)];
      foregrounds &= static_cast<std::uint16_t>(
          ~(1u << order_.foreground[static_cast<std::size_t>(foreground_of(cell.attribute))]));
      if (foregrounds == 0) glyph_groups_ &= ~(std::uint64_t{1} << group);
    }
  }
  if (needs_other_pen(cell)) --needing_other_pen_;
  // Whether the cells to its right head a run depends on this one.
  const int row_end = index - index % width + width - 1;
  for (int right = index + 1; right <= row_end && right <= index + 1 + longest_rewrite; ++right) {
    if (!has(right)) continue;
    if (starts_run(right)) {
      heads_[row].add(column_of(right));
    } else {
      heads_[row].remove(column_of(right));
    }
  }
}

}  // namespace tivora
