#pragma once
// A terminal emulator in the test process: feed it the bytes a program writes to its terminal,
// then read what a terminal of that size shows: each cell's glyph and colours, the cursor's
// place, visibility and shape, and the bells.
//
// Relative cursor moves stop at the scroll region's margins as on a VT100, xterm or tmux: CUU
// from a row at or below the top margin stops there, CUD from a row at or above the bottom
// margin stops there (libvterm by itself lets them run to the screen's edges).

#include <cstdint>
#include <string>
#include <string_view>

#include "console/text_screen.hpp"
#include "vt/palette.hpp"

struct VTerm;
struct VTermScreen;

namespace tivora {

struct VtColor {
  enum class Kind : std::uint8_t { default_colour, indexed, rgb };
  Kind kind = Kind::default_colour;
  std::uint8_t index = 0;  // when indexed: 0..15 for SGR 30-37/90-97, 0..255 for 38;5
  std::uint8_t red = 0;    // when rgb
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  friend bool operator==(const VtColor&, const VtColor&) = default;
};

VtColor indexed_color(int index);
VtColor rgb_color(int red, int green, int blue);
std::string describe(const VtColor& color);  // "default", "index 63", "rgb 85,85,255"

struct VtCell {
  char32_t glyph = U' ';  // a cell never written shows a blank
  VtColor foreground;
  VtColor background;
  bool blink = false;
  bool bold = false;
  bool underline = false;
  bool reverse = false;
};

enum class VtCursorShape : std::uint8_t { block, underline, bar };

class VtermScreen {
 public:
  explicit VtermScreen(int rows = 25, int columns = 80);
  ~VtermScreen();
  VtermScreen(const VtermScreen&) = delete;
  VtermScreen& operator=(const VtermScreen&) = delete;

  void feed(std::string_view bytes);
  // A new size, as a window resized: the cells kept as the emulator keeps them, the margins the
  // whole screen.
  void resize(int rows, int columns);
  int rows() const { return rows_; }

  // Rows and columns count from 1.
  VtCell cell(int row, int column) const;
  std::string row_text(int row) const;  // the row's glyphs in UTF-8, trailing blanks kept

  int cursor_row() const;
  int cursor_column() const;
  bool cursor_visible() const { return cursor_visible_; }
  VtCursorShape cursor_shape() const { return cursor_shape_; }
  bool cursor_blinks() const { return cursor_blinks_; }
  // The parameter of the last cursor-style request, DECSCUSR ("CSI n SP q") or the Linux
  // console's "CSI ? n c"; -1 while none came. The emulator reads only the first kind, and shows
  // DECSCUSR 0 and 1 alike.
  int cursor_style() const { return cursor_style_; }
  int linux_cursor_style() const { return linux_cursor_style_; }
  int bells() const { return bells_; }
  // What the emulator answered (device reports).
  std::string replies();

 private:
  static int on_property(int property, void* value, void* self);
  static int on_bell(void* self);
  void watch_styles(std::string_view sequence);
  void take_sequence(std::string_view sequence);
  void keep_margins(std::string_view parameters, char final_byte);

  VTerm* vt_;
  VTermScreen* screen_;
  bool cursor_visible_ = true;
  VtCursorShape cursor_shape_ = VtCursorShape::block;
  bool cursor_blinks_ = true;
  int cursor_style_ = -1;
  int linux_cursor_style_ = -1;
  int bells_ = 0;
  std::string sequence_;  // a control sequence not yet complete, held back from the emulator
  int rows_;
  int top_margin_ = 1;
  int bottom_margin_;
};

// Compares what the emulator shows in its top left 80 x 25 cells (80 x 24 on a terminal of 24
// rows, with the screen's first 24 rows) with the screen, as a terminal
// in `mode` should show it: each glyph (blanks match any blank), background, and for non-blank
// cells foreground and blink; the cursor's visibility and, when visible, place and shape. Returns
// the first differences, one a line; empty when it shows the screen.
std::string differences(const VtermScreen& terminal, const TextScreen& screen, ColorMode mode,
                        bool linux_console = false);

// The colour a terminal in `mode` shows for a PC colour.
VtColor expected_color(ColorMode mode, int pc_colour);

}  // namespace tivora
