#pragma once

#include <cstdint>

namespace tivora {

// Shapes of the display cursor: the one the terminal had when the program started, the thin
// underline of overwrite mode and the lower-half block of insert mode.
enum class CursorShape : std::uint8_t { start, underline, half_block };

// The terminal's hardware cursor. It follows the TextScreen cursor only when the Console positions
// the cursor (locate, clear_screen, acted-on control codes, the line editor); the reports of the
// run-time frame are written where it stands. Column 81 is shown in column 80.
struct DisplayCursor {
  std::uint8_t row = 1;
  std::uint8_t column = 1;
  bool visible = true;
  CursorShape shape = CursorShape::start;
  friend constexpr bool operator==(const DisplayCursor&, const DisplayCursor&) = default;
};

}  // namespace tivora
