#pragma once
// The shortest way to bring the terminal's cursor to a cell of the 80 x 25 area: nothing, CUP,
// or a vertical step (line feeds, CUD, CUU, VPA) with a horizontal one (CR, backspaces, CUF, CUB,
// CHA, or writing again the few cells in between).

#include <cstdint>
#include <string>

#include "vt/control_sequence.hpp"

namespace tivora {

// Where the terminal's cursor stands; 0 for a part the renderer does not know. After a glyph in
// column 80 the column is unknown: the terminal either waits there to wrap or, when it is wider,
// stands in column 81.
struct CursorPlace {
  int row = 0;
  int column = 0;
  friend constexpr bool operator==(const CursorPlace&, const CursorPlace&) = default;
};

enum class Vertical : std::uint8_t { none, line_feeds, down, up, to_row };
enum class Horizontal : std::uint8_t { none, carriage_return, backspaces, right, left, to_column, rewrite };

struct MovePlan {
  bool absolute = false;  // CUP; otherwise the vertical step, then the horizontal one
  Vertical vertical = Vertical::none;
  Horizontal horizontal = Horizontal::none;
  int cost = 0;  // bytes
};

// The parts of a move, each the cheapest of its kinds, for plan_move and for searches that weigh
// many targets.
struct VerticalStep {
  Vertical way = Vertical::none;
  int cost = 0;
};

struct HorizontalStep {
  Horizontal way = Horizontal::none;
  int cost = 0;
};

// lf_bottom as for plan_move. The relative steps stop at the scroll region's margins, as a
// terminal stops them: down, from a row at or above the bottom margin, only as far as that
// margin. The region's top is row 1, so an upward step always arrives; where the region is
// unknown, only VPA is sure.
constexpr VerticalStep vertical_step(int from, int to, int lf_bottom) {
  if (from == to) return {};
  const int rows = to > from ? to - from : from - to;
  VerticalStep best{Vertical::to_row, csi_cost(to)};
  if (lf_bottom == 0 || to > lf_bottom) return best;
  if (csi_cost(rows) < best.cost) best = {to > from ? Vertical::down : Vertical::up, csi_cost(rows)};
  if (to > from && rows < best.cost) best = {Vertical::line_feeds, rows};
  return best;
}

// from: 0 when the column is unknown. rewrite_cost as for plan_move.
constexpr HorizontalStep horizontal_step(int from, int to, int rewrite_cost) {
  if (from != 0 && from == to) return {};
  if (to == 1) return {Horizontal::carriage_return, 1};
  HorizontalStep best{Horizontal::to_column, csi_cost(to)};
  if (from == 0) return best;
  const int columns = to > from ? to - from : from - to;
  if (csi_cost(columns) < best.cost)
    best = {to > from ? Horizontal::right : Horizontal::left, csi_cost(columns)};
  if (to < from && columns < best.cost) best = {Horizontal::backspaces, columns};
  if (to > from && rewrite_cost >= 0 && rewrite_cost < best.cost) best = {Horizontal::rewrite, rewrite_cost};
  return best;
}

// "CSI row ; column H" with each 1 left out: "CSI H", "CSI 5 H", "CSI ; 7 H".
constexpr int cup_cost(int row, int column) {
  return 2 + (row > 1 ? parameter_digits(row) : 0) + (column > 1 ? 1 + parameter_digits(column) : 0) + 1;
}

// lf_bottom: the bottom of the scroll region, down to which a line feed or CUD moves the cursor
// without scrolling and without stopping short; 0 when the region is unknown. rewrite_cost: the bytes of
// writing again the cells from the cursor's column up to the target column on the target row, or -1 when the
// pen cannot write them as they are.
MovePlan plan_move(CursorPlace from, int row, int column, int lf_bottom, int rewrite_cost);

// Appends the plan's bytes, all but the cells a rewrite writes again (the caller writes those,
// after the vertical step).
void append_move(const MovePlan& plan, CursorPlace from, int row, int column, std::string& out);

}  // namespace tivora
