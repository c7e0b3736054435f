#pragma once
// The PC colour text display as pixels: a pure picture of the TextScreen's cells, the display
// cursor and the blink phase, 80 x 25 cells of 9 x 16 pixels, 720 x 400 in all. The ninth column
// of a cell repeats the eighth for the line-drawing codes 0xC0 to 0xDF and is background for all
// others. A blinking cell shows its foreground in the shown phase and only its background in the
// hidden one. The cursor is drawn in the foreground colour of its cell: the underline of
// overwrite mode is the lowest pixel row of the cell, the block of insert mode its lower half,
// and the start shape the two rows the PC sets at start (rows 13 and 14 of 0..15).
//
// Pixels are 4 bytes, red, green, blue, alpha (255), row after row from the top left: the layout
// of SDL_PIXELFORMAT_RGBA32 and of a canvas's ImageData.

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "console/text_screen.hpp"
#include "font/code_page_437_font.hpp"
#include "pc/text_blink.hpp"

namespace tivora {

inline constexpr int raster_cell_width = 9;
inline constexpr int raster_cell_height = 16;
inline constexpr int raster_width = TextScreen::width * raster_cell_width;       // 720
inline constexpr int raster_height = TextScreen::last_row * raster_cell_height;  // 400
inline constexpr int raster_bytes_per_pixel = 4;
inline constexpr int raster_stride = raster_width * raster_bytes_per_pixel;  // bytes from a row to the next

// A rectangle of cells, rows and columns from 1; empty when `rows` or `columns` is 0.
struct CellArea {
  int row = 1;
  int column = 1;
  int rows = 0;
  int columns = 0;
  bool empty() const { return rows == 0 || columns == 0; }
  friend constexpr bool operator==(const CellArea&, const CellArea&) = default;
};

// A rectangle of the raster's pixels, from 0 at the top left.
struct RasterRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend constexpr bool operator==(const RasterRect&, const RasterRect&) = default;
};

// The pixels of a cell area.
constexpr RasterRect raster_rect(const CellArea& area) {
  return {(area.column - 1) * raster_cell_width, (area.row - 1) * raster_cell_height,
          area.columns * raster_cell_width, area.rows * raster_cell_height};
}

// Where the pixel at (x, y) starts in the raster's bytes.
constexpr std::size_t raster_offset(int x, int y) {
  return static_cast<std::size_t>(y) * raster_stride + static_cast<std::size_t>(x) * raster_bytes_per_pixel;
}

class TextRaster {
 public:
  // The font is kept by reference and must outlive the raster, unchanged.
  explicit TextRaster(const CodePage437Font& font);

  // Brings the picture up to date with the screen and the phase, drawing again only the cells
  // that look different from the last draw (changed cells, blinking cells when the character
  // phase changed, the cells the cursor leaves and enters or blinks on). Returns the area that
  // holds every redrawn cell, for the front end to copy out.
  CellArea draw(const TextScreen& screen, BlinkPhase phase);

  // The same cells as the last draw's area, closer: for each row the span from its first to its
  // last redrawn cell, rows one after another with the same span joined, from the top. Empty
  // when the last draw redrew nothing.
  const std::vector<CellArea>& drawn_areas() const { return drawn_areas_; }

  // Whether anything on the screen would look different in another phase: a blinking cell with a
  // visible foreground (a colour other than its background and a code other than the blanks 0, 32
  // and 255), or a visible cursor. A front end needs no blink timer while this is false.
  static bool anything_blinks(const TextScreen& screen);

  const std::vector<std::uint8_t>& pixels() const { return pixels_; }  // raster_width * raster_height * 4

 private:
  // What a cell looks like: its glyph, colours and cursor as they decide its pixels.
  // `cursor_on_cell` is the cursor drawn on the cell: 0 for none, else its CursorShape + 1.
  std::uint32_t look_of(const Cell& cell, BlinkPhase phase, int cursor_on_cell) const;
  void draw_cell(int row, int column, std::uint32_t look);

  // Draws the cell again when its look differs from the one drawn; keeps `area` around the cells
  // drawn, and the spans of the rows.
  void update(int index, std::uint32_t look, CellArea& area);
  void gather_drawn_areas();

  const CodePage437Font& font_;
  std::array<bool, 256> blank_{};  // codes whose glyph has no pixel set
  std::vector<std::uint8_t> pixels_;
  // What each cell was drawn as last time (a look_of value), for the difference.
  std::vector<std::uint32_t> drawn_;
  bool drawn_once_ = false;
  // What the last draw was given, so that a draw looks only at cells that may have changed.
  decltype(TextScreen::cells) drawn_cells_{};
  bool drawn_characters_shown_ = true;
  int drawn_cursor_cell_ = -1;  // -1: no cursor drawn
  // The first and last column redrawn in each row by the draw going on; first > last: none.
  struct Span {
    int first;
    int last;
  };
  std::array<Span, TextScreen::last_row> row_spans_{};
  std::vector<CellArea> drawn_areas_;
};

}  // namespace tivora
