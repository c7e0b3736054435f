#pragma once
// The renderer of the terminal adapter. It keeps a copy of what the terminal shows (cells, SGR
// state, cursor position, visibility and shape, scroll region) and turns the difference between
// that copy and the TextScreen into the fewest bytes it can find. The 80 x 25 area is drawn at
// the top left of the terminal, which may be larger; auto-wrap is never relied on. A terminal of
// 24 rows shows 24 rows of the area at once, chosen frame by frame (see screen_view.hpp).

#include <string>
#include <string_view>

#include "console/text_screen.hpp"
#include "vt/glyphs.hpp"
#include "vt/palette.hpp"
#include "vt/pen.hpp"
#include "vt/shown_terminal.hpp"

namespace tivora {

class Renderer {
 public:
  // linux_console: the terminal is the Linux virtual console, which takes its cursor shapes as
  // "CSI ? n c" rather than DECSCUSR and is scrolled with line feeds rather than SU.
  // encoding: how the glyphs reach the terminal (see glyphs.hpp).
  explicit Renderer(ColorMode mode, bool linux_console = false, TextEncoding encoding = TextEncoding::utf8);

  // Appends to `out` the bytes that bring the terminal from the copy to `screen` (cells and
  // display cursor), and updates the copy. A frame without changes appends nothing; a frame that
  // changes cells a row or more apart, or is long, comes wrapped in synchronized output.
  void render(const TextScreen& screen, std::string& out);

  // The terminal's content is unknown (at start, after a resize, after a stop): the next render
  // clears the whole terminal in black and draws every cell of the 80 x 25 area.
  void forget();

  // The terminal's rows: 24 shows 24 rows of the area (fewer than 24 are no use), more show all
  // 25. A change forgets what the terminal shows.
  void set_terminal_rows(int rows);

  // What must be undone when the program leaves the terminal: synchronized output ended, SGR
  // reset, with ASCII glyphs the ASCII character set selected, the scroll region reset (the cursor
  // keeps its place), the terminal's own cursor shape, the cursor shown. A constant string, safe
  // to write from a signal handler.
  static std::string_view leave_sequence(bool linux_console = false,
                                         TextEncoding encoding = TextEncoding::utf8);

 private:
  // Draws the changed cells the shorter of two ways: on the terminal as it is (scrolled first
  // when a band of rows has moved), or, when many cells changed, on the terminal cleared.
  // next_attribute: the colour the frame should end in, or -1 (see draw_changes).
  void draw_cells(const CellGrid& wanted, int changed_cells, int next_attribute, std::string& out);
  void draw_scrolled(ShownTerminal& shown, const CellGrid& wanted, int changed_cells, int next_attribute,
                     std::string& out) const;
  void draw_cleared(ShownTerminal& shown, const CellGrid& wanted, int next_attribute, std::string& out) const;
  void place_cursor(const TextScreen& screen, std::string& out);
  void render_area(const TextScreen& screen, std::string& out);

  PenCodes pens_;
  Glyphs glyphs_;
  bool linux_console_;
  int rows_ = TextScreen::last_row;  // of the area that the terminal shows
  TextScreen view_;                  // what a terminal of 24 rows shows of the screen
  ShownTerminal shown_;
  std::string frame_;
  std::string other_;
};

}  // namespace tivora
