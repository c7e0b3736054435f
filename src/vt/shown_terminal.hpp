#pragma once
// The renderer's copy of what the terminal shows: the cells of the 80 x 25 area, the SGR pen,
// the cursor's place, visibility and shape, the scroll region and the character set.

#include <cstdint>

#include "vt/cell_look.hpp"
#include "vt/cursor_moves.hpp"
#include "vt/glyphs.hpp"
#include "vt/pen.hpp"

namespace tivora {

enum class ScrollRegion : std::uint8_t { unknown, whole, rows_1_24, rows_1_25 };

// The row from which a line feed would scroll; 0 while the region is unknown. A whole-screen
// region is taken to end on row 25, since the terminal may have just 25 rows.
constexpr int line_feed_bottom(ScrollRegion region) {
  switch (region) {
    case ScrollRegion::unknown: return 0;
    case ScrollRegion::rows_1_24: return 24;
    case ScrollRegion::whole:
    case ScrollRegion::rows_1_25: return 25;
  }
  return 0;
}

struct ShownTerminal {
  CellGrid cells{};
  bool cells_known = false;
  Pen pen;
  CursorPlace cursor;
  std::int8_t visible = -1;  // -1 unknown, 0 hidden, 1 shown
  std::int8_t shape = -1;    // -1 unknown, else a CursorShape
  ScrollRegion region = ScrollRegion::unknown;
  CharacterSet set = CharacterSet::either;  // either: not known

  int line_feed_bottom() const { return tivora::line_feed_bottom(region); }
};

}  // namespace tivora
