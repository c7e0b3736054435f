#pragma once
// The shortest way to bring the terminal's cursor to a cell of the 80 x 25 area: nothing, CUP,
// or a vertical step (line feeds, CUD, CUU, VPA) with a horizontal one (CR, backspaces, CUF, CUB,
// CHA, or writing again the few cells in between).

#include <cstdint>
#include <string>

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

// lf_bottom: a line feed from a row above this one moves the cursor down without scrolling (the
// bottom of the scroll region); 0 when the region is unknown. rewrite_cost: the bytes of writing
// again the cells from the cursor's column up to the target column on the target row, or -1
// when the pen cannot write them as they are.
MovePlan plan_move(CursorPlace from, int row, int column, int lf_bottom, int rewrite_cost);

// Appends the plan's bytes, all but the cells a rewrite writes again (the caller writes those,
// after the vertical step).
void append_move(const MovePlan& plan, CursorPlace from, int row, int column, std::string& out);

}  // namespace tivora
