#include "raster/text_raster.hpp"

#include <algorithm>
#include <cstring>

#include "pc/text_palette.hpp"

namespace tivora {
namespace {

constexpr int cells = TextScreen::last_row * TextScreen::width;
constexpr int bytes_per_pixel = 4;
constexpr int row_stride = raster_width * bytes_per_pixel;

// The parts of a look (TextRaster::look_of).
constexpr std::uint32_t look_glyph_shown = 1u << 15;
constexpr int look_foreground_shift = 8;
constexpr int look_background_shift = 12;
constexpr int look_cursor_shift = 16;

// The pixel rows (0 at the top) that each cursor shape fills, indexed by shape + 1; 0: no cursor.
struct CursorRows {
  int first;
  int last;
};
constexpr CursorRows cursor_rows[] = {{1, 0}, {13, 14}, {15, 15}, {8, 15}};

// The 16 colours as pixels, laid out in memory as red, green, blue, alpha.
const std::array<std::uint32_t, 16> pixel_colours = [] {
  std::array<std::uint32_t, 16> colours{};
  for (int i = 0; i < 16; ++i) {
    const Rgb rgb = vga_rgb(i);
    const std::uint8_t bytes[bytes_per_pixel] = {rgb.red, rgb.green, rgb.blue, 255};
    std::memcpy(&colours[static_cast<std::size_t>(i)], bytes, sizeof bytes);
  }
  return colours;
}();

// Codes 0xC0 to 0xDF are the line-drawing characters whose lines reach the cell's right edge.
constexpr bool extends_ninth_column(int code) { return code >= 0xC0 && code <= 0xDF; }

}  // namespace

BlinkPhase blink_phase_at(std::chrono::steady_clock::duration since_start) {
  const auto us = std::max<std::int64_t>(0, std::chrono::duration_cast<std::chrono::microseconds>(since_start).count());
  return BlinkPhase{(us / character_blink_half_period.count()) % 2 == 0, (us / cursor_blink_half_period.count()) % 2 == 0};
}

std::chrono::steady_clock::duration until_next_blink_change(std::chrono::steady_clock::duration since_start) {
  using std::chrono::microseconds;
  const auto us = std::max<std::int64_t>(0, std::chrono::duration_cast<microseconds>(since_start).count());
  const std::int64_t characters = character_blink_half_period.count();
  const std::int64_t cursor = cursor_blink_half_period.count();
  const std::int64_t next = std::min((us / characters + 1) * characters, (us / cursor + 1) * cursor);
  // Rounded up, so that a front end waking after this time sees the new phase.
  return std::chrono::ceil<std::chrono::steady_clock::duration>(microseconds(next)) -
         std::max(since_start, std::chrono::steady_clock::duration::zero());
}

TextRaster::TextRaster(const CodePage437Font& font)
    : font_(font),
      pixels_(static_cast<std::size_t>(raster_width) * raster_height * bytes_per_pixel),
      drawn_(cells) {
  for (int code = 0; code < 256; ++code) {
    const auto& rows = font_.glyphs[static_cast<std::size_t>(code)];
    blank_[static_cast<std::size_t>(code)] = std::all_of(rows.begin(), rows.end(), [](std::uint8_t r) { return r == 0; });
  }
}

// Cells that look alike get the same look, so that what cannot be seen (the glyph of a blinking
// cell in the hidden phase, a glyph in its own background colour, the colour of a blank) never
// causes a redraw.
std::uint32_t TextRaster::look_of(const Cell& cell, BlinkPhase phase, int cursor) const {
  const int foreground = foreground_of(cell.attribute);
  const int background = background_of(cell.attribute);
  const bool glyph_shown = (phase.characters_shown || !blinks(cell.attribute)) && foreground != background &&
                           !blank_[cell.code];
  std::uint32_t look = static_cast<std::uint32_t>(background) << look_background_shift |
                       static_cast<std::uint32_t>(cursor) << look_cursor_shift;
  if (glyph_shown) look |= cell.code | look_glyph_shown;
  if (glyph_shown || cursor != 0) look |= static_cast<std::uint32_t>(foreground) << look_foreground_shift;
  return look;
}

void TextRaster::draw_cell(int row, int column, std::uint32_t look) {
  const std::uint8_t code = look & 0xFF;
  const std::uint32_t foreground = pixel_colours[(look >> look_foreground_shift) & 0x0F];
  const std::uint32_t background = pixel_colours[(look >> look_background_shift) & 0x07];
  const auto& glyph = font_.glyphs[(look & look_glyph_shown) ? code : 0];
  const bool ninth = extends_ninth_column(code);
  const CursorRows cursor = cursor_rows[(look >> look_cursor_shift) & 0x03];

  std::uint8_t* out = pixels_.data() + static_cast<std::size_t>((row - 1) * raster_cell_height) * row_stride +
                      static_cast<std::size_t>((column - 1) * raster_cell_width * bytes_per_pixel);
  std::uint32_t line[raster_cell_width];
  for (int y = 0; y < raster_cell_height; ++y, out += row_stride) {
    if (y >= cursor.first && y <= cursor.last) {
      std::fill(std::begin(line), std::end(line), foreground);
    } else {
      const std::uint8_t bits = glyph[static_cast<std::size_t>(y)];
      for (int x = 0; x < 8; ++x) line[x] = (bits & (0x80 >> x)) ? foreground : background;
      line[8] = (ninth && (bits & 1)) ? foreground : background;
    }
    std::memcpy(out, line, sizeof line);
  }
}

CellArea TextRaster::draw(const TextScreen& screen, BlinkPhase phase) {
  const DisplayCursor& display = screen.display;
  int cursor_cell = -1;
  if (display.visible && phase.cursor_shown && display.row >= 1 && display.row <= TextScreen::last_row &&
      display.column >= 1) {
    cursor_cell = (display.row - 1) * TextScreen::width + std::min<int>(display.column, TextScreen::width) - 1;
  }
  const int cursor_look = static_cast<int>(display.shape) + 1;

  int top = TextScreen::last_row + 1, bottom = 0, left = TextScreen::width + 1, right = 0;
  for (int i = 0; i < cells; ++i) {
    const std::uint32_t look =
        look_of(screen.cells[static_cast<std::size_t>(i)], phase, i == cursor_cell ? cursor_look : 0);
    auto& drawn = drawn_[static_cast<std::size_t>(i)];
    if (drawn_once_ && drawn == look) continue;
    drawn = look;
    const int row = i / TextScreen::width + 1;
    const int column = i % TextScreen::width + 1;
    draw_cell(row, column, look);
    top = std::min(top, row);
    bottom = std::max(bottom, row);
    left = std::min(left, column);
    right = std::max(right, column);
  }
  drawn_once_ = true;
  if (bottom == 0) return CellArea{};
  return CellArea{top, left, bottom - top + 1, right - left + 1};
}

bool TextRaster::anything_blinks(const TextScreen& screen) {
  if (screen.display.visible) return true;
  return std::any_of(screen.cells.begin(), screen.cells.end(), [](const Cell& cell) {
    return blinks(cell.attribute) && foreground_of(cell.attribute) != background_of(cell.attribute) &&
           cell.code != 0 && cell.code != ' ' && cell.code != 0xFF;
  });
}

}  // namespace tivora
