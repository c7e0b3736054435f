#pragma once
// The cells a frame has still to change, kept so that draw_changes finds the next cell to draw
// without looking at all of them: by row, by look (a blank by its background, a glyph by its
// attribute and character set), and by whether a cell heads a run. A cell leaves when it comes
// to look as wanted, and within a frame never comes back.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "vt/cell_look.hpp"
#include "vt/cell_moves.hpp"
#include "vt/glyphs.hpp"
#include "vt/pen.hpp"
#include "vt/row_bits.hpp"
#include "vt/shown_terminal.hpp"

namespace tivora {

// Looks: 0..7 the blanks by background, then the glyphs of each character set by attribute.
constexpr int blank_looks = 8;
constexpr int look_count = blank_looks + 3 * 256;

constexpr int glyph_look(CharacterSet set, Attribute attribute) {
  return blank_looks + static_cast<int>(set) * 256 + attribute;
}

// The pending cells of one look.
struct LookCells {
  std::uint32_t rows = 0;  // bit r - 1: some are on row r
  int count = 0;
  // Where the index keeps them, by row.
  std::array<std::uint16_t, TextScreen::last_row> place{};
};

class PendingCells {
 public:
  // final_pen: the pen the frame should end with, if any; the cells it cannot draw are counted.
  // order: the order of the colour bits below (see PenWeights). The arguments must outlive the
  // index.
  PendingCells(const ShownTerminal& shown, const CellGrid& wanted, const Glyphs& glyphs,
               std::optional<Pen> final_pen, const ColourOrder& order);

  bool has(int index) const { return pending_[row_of(index)].has(column_of(index)); }
  // The pending cells of the row that head a run: not the continuation of a pending cell a little
  // to their left from which the pen carries over them and over the cells between (which a move
  // writes again for a byte or two). Starting in the middle of such a run would cost a second move
  // for its left part.
  RowBits heads(int row) const { return heads_[static_cast<std::size_t>(row - 1)]; }
  bool heads_run(int index) const { return heads_[row_of(index)].has(column_of(index)); }

  // The pending cells of a look; nullptr when it has none.
  const LookCells* look(int look) const {
    const int slot = slot_of_[static_cast<std::size_t>(look)];
    return slot < 0 ? nullptr : &looks_[static_cast<std::size_t>(slot)];
  }
  // Those on one of its rows.
  RowBits on_row(const LookCells& cells, int row) const {
    return rows_[cells.place[static_cast<std::size_t>(row - 1)]];
  }
  // Bit k: blanks on the k-th background of the order are pending.
  std::uint8_t blank_backgrounds() const { return blank_backgrounds_; }
  // Glyphs by group: a character set, a background and a blink state. Bit g of glyph_groups:
  // glyphs of group g are pending, g = (set * 8 + background) * 2 + blink. Bit k of foregrounds:
  // glyphs of the group in the k-th foreground of the order are pending.
  static constexpr int glyph_group_count = 3 * 8 * 2;
  std::uint64_t glyph_groups() const { return glyph_groups_; }
  std::uint16_t foregrounds(int group) const { return foregrounds_[static_cast<std::size_t>(group)]; }
  // Pending cells that the final pen cannot draw; 0 without a final pen.
  int needing_other_pen() const { return needing_other_pen_; }

  // The cell now looks as wanted (nothing happens if it was not pending).
  void settle(int index);

 private:
  static std::size_t row_of(int index) { return static_cast<std::size_t>(index / TextScreen::width); }
  static int column_of(int index) { return index % TextScreen::width + 1; }
  static int group_of(CharacterSet set, Attribute attribute) {
    return (static_cast<int>(set) * 8 + background_of(attribute)) * 2 + (blinks(attribute) ? 1 : 0);
  }

  int look_of(Cell cell) const;
  bool starts_run(int index) const;
  bool needs_other_pen(Cell cell) const;

  const CellGrid& wanted_;
  const Glyphs& glyphs_;
  std::optional<Pen> final_pen_;
  const ColourOrder& order_;
  std::array<RowBits, TextScreen::last_row> pending_{};
  std::array<RowBits, TextScreen::last_row> heads_{};
  std::array<std::int16_t, look_count> slot_of_{};
  std::vector<LookCells> looks_;
  std::vector<RowBits> rows_;  // the rows of every look
  std::uint8_t blank_backgrounds_ = 0;
  std::uint64_t glyph_groups_ = 0;
  std::array<std::uint16_t, glyph_group_count> foregrounds_{};
  int needing_other_pen_ = 0;
};

}  // namespace tivora
