#pragma once
// The TextScreen's cells as a Windows console shows them: each code through code page 437 to its
// Unicode character, each colour byte as the console's attribute word. The console has no blink
// (its bit 7 makes the background bright), so a blinking cell shows its foreground in one phase
// and only its background in the other, as the PC's blink does. The writer sends only the cells
// that look different from the last time, one run per changed row; it sees the console through a
// small interface, so that no system header is needed here.

#include <array>
#include <cstdint>
#include <span>

#include "console/text_screen.hpp"

namespace tivora {

// One cell as the console takes it (CHAR_INFO): a UTF-16 character and its attributes.
struct ConsoleCell {
  char16_t character = u' ';
  std::uint16_t attributes = 7;
  friend constexpr bool operator==(const ConsoleCell&, const ConsoleCell&) = default;
};

// The console's screen buffer as the writer uses it.
class ConsoleCellTarget {
 public:
  virtual ~ConsoleCellTarget() = default;
  // Writes `cells` into row `row` (0 the top) from column `column` (0 the left).
  virtual void write_cells(int row, int column, std::span<const ConsoleCell> cells) = 0;
};

// How a cell looks on the console in a blink phase.
ConsoleCell console_cell(Cell cell, bool blink_shown);

class ConsoleCellWriter {
 public:
  // Writes what changed since the last draw; after forget, everything.
  void draw(const TextScreen& screen, bool blink_shown, ConsoleCellTarget& target);
  // What the console shows is unknown (at start, after a resize or another program's output).
  void forget() { known_ = false; }
  // Whether any cell last drawn blinks: only then does the blink phase matter.
  bool any_blinking() const { return blinking_cells_ > 0; }

 private:
  std::array<ConsoleCell, TextScreen::last_row * TextScreen::width> shown_{};
  bool known_ = false;
  int blinking_cells_ = 0;
};

}  // namespace tivora
