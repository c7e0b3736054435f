#include "vt/cursor_moves.hpp"

namespace tivora {

MovePlan plan_move(CursorPlace from, int row, int column, int lf_bottom, int rewrite_cost) {
  if (from.row == row && from.column == column) return {};
  const MovePlan absolute{true, Vertical::none, Horizontal::none, cup_cost(row, column)};
  if (from.row == 0) return absolute;
  const VerticalStep down = vertical_step(from.row, row, lf_bottom);
  const HorizontalStep across = horizontal_step(from.column, column, rewrite_cost);
  if (down.cost + across.cost >= absolute.cost) return absolute;
  return {false, down.way, across.way, down.cost + across.cost};
}

void append_move(const MovePlan& plan, CursorPlace from, int row, int column, std::string& out) {
  if (plan.absolute) {
    out += "\x1b[";
    if (row > 1) out += std::to_string(row);
    if (column > 1) {
      out += ';';
      out += std::to_string(column);
    }
    out += 'H';
    return;
  }
  switch (plan.vertical) {
    case Vertical::none: break;
    case Vertical::line_feeds: out.append(static_cast<std::size_t>(row - from.row), '\n'); break;
    case Vertical::down: append_csi(row - from.row, 'B', out); break;
    case Vertical::up: append_csi(from.row - row, 'A', out); break;
    case Vertical::to_row: append_csi(row, 'd', out); break;
  }
  switch (plan.horizontal) {
    case Horizontal::none: break;
    case Horizontal::carriage_return: out += '\r'; break;
    case Horizontal::backspaces: out.append(static_cast<std::size_t>(from.column - column), '\b'); break;
    case Horizontal::right: append_csi(column - from.column, 'C', out); break;
    case Horizontal::left: append_csi(from.column - column, 'D', out); break;
    case Horizontal::to_column: append_csi(column, 'G', out); break;
    case Horizontal::rewrite: break;  // the caller writes the cells
  }
}

}  // namespace tivora
