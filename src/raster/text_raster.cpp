#include "raster/text_raster.hpp"

#include <algorithm>
#include <cstring>

#include "pc/text_palette.hpp"

namespace tivora {
namespace {

constexpr int cells = TextScreen::last_row * TextScreen::width;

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
    const std::uint8_t bytes[raster_bytes_per_pixel] = {rgb.red, rgb.green, rgb.blue, 255};
    std::memcpy(&colours[static_cast<std::size_t>(i)], bytes, sizeof bytes);
  }
  return colours;
}();

// For each row of a glyph, all ones in the pixels it sets and zeros in the others.
const std::array<std::array<std::uint32_t, 8>, 256> pixel_masks = [] {
  std::array<std::array<std::uint32_t, 8>, 256> masks{};
  for (std::size_t bits = 0; bits < 256; ++bits) {
    for (std::size_t x = 0; x < 8; ++x) masks[bits][x] = (bits & (0x80u >> x)) ? 0xFFFFFFFFu : 0;
  }
  return masks;
}();

// Codes 0xC0 to 0xDF are the line-drawing characters whose lines reach the cell's right edge.
constexpr bool extends_ninth_column(int code) { return code >= 0xC0 && code <= 0xDF; }

}  // namespace

TextRaster::TextRaster(const CodePage437Font& font)
    : font_(font), pixels_(raster_offset(0, raster_height)), drawn_(cells) {
  for (int code = 0; code < 256; ++code) {
    const auto& rows = font_.glyphs[static_cast<std::size_t>(code)];
    blank_[static_cast<std::size_t>(code)] =
        std::all_of(rows.begin(), rows.end(), [](std::uint8_t r) { return r == 0; });
  }
}

// Cells that look alike get the same look, so that what cannot be seen (the glyph of a blinking
// cell in the hidden phase, a glyph in its own background colour, the colour of a blank) never
// causes a redraw.
std::uint32_t TextRaster::look_of(const Cell& cell, BlinkPhase phase, int cursor_on_cell) const {
  const int foreground = foreground_of(cell.attribute);
  const int background = background_of(cell.attribute);
  const bool glyph_shown =
      (phase.characters_shown || !blinks(cell.attribute)) && foreground != background && !blank_[cell.code];
  std::uint32_t look = static_cast<std::uint32_t>(background) << look_background_shift |
                       static_cast<std::uint32_t>(cursor_on_cell) << look_cursor_shift;
  if (glyph_shown) look |= cell.code | look_glyph_shown;
  if (glyph_shown || cursor_on_cell != 0)
    look |= static_cast<std::uint32_t>(foreground) << look_foreground_shift;
  return look;
}

void TextRaster::draw_cell(int row, int column, std::uint32_t look) {
  const std::uint8_t code = look & 0xFF;
  const std::uint32_t foreground = pixel_colours[(look >> look_foreground_shift) & 0x0F];
  const std::uint32_t background = pixel_colours[(look >> look_background_shift) & 0x07];
  const auto& glyph = font_.glyphs[(look & look_glyph_shown) ? code : 0];
  const bool ninth = extends_ninth_column(code);
  const CursorRows cursor = cursor_rows[(look >> look_cursor_shift) & 0x03];
  const std::uint32_t difference = foreground ^ background;

  const RasterRect rect = raster_rect({row, column, 1, 1});
  std::uint8_t* out = pixels_.data() + raster_offset(rect.x, rect.y);
  std::uint32_t line[raster_cell_width];
  for (int y = 0; y < raster_cell_height; ++y, out += raster_stride) {
    if (y >= cursor.first && y <= cursor.last) {
      std::fill(std::begin(line), std::end(line), foreground);
    } else {
      // Without branches, so that the compiler can do the eight pixels at once.
      const std::uint8_t bits = glyph[static_cast<std::size_t>(y)];
      const auto& mask = pixel_masks[bits];
      for (int x = 0; x < 8; ++x) line[x] = background ^ (difference & mask[static_cast<std::size_t>(x)]);
      line[8] = (ninth && (bits & 1)) ? foreground : background;
    }
    std::memcpy(out, line, sizeof line);
  }
}

void TextRaster::update(int index, std::uint32_t look, CellArea& area) {
  auto& drawn = drawn_[static_cast<std::size_t>(index)];
  if (drawn_once_ && drawn == look) return;
  drawn = look;
  const int row = index / TextScreen::width + 1;
  const int column = index % TextScreen::width + 1;
  draw_cell(row, column, look);
  Span& span = row_spans_[static_cast<std::size_t>(row - 1)];
  span = {std::min(span.first, column), std::max(span.last, column)};
  if (area.empty()) {
    area = CellArea{row, column, 1, 1};
    return;
  }
  const int bottom = std::max(area.row + area.rows, row + 1);
  const int right = std::max(area.column + area.columns, column + 1);
  area.row = std::min(area.row, row);
  area.column = std::min(area.column, column);
  area.rows = bottom - area.row;
  area.columns = right - area.column;
}

CellArea TextRaster::draw(const TextScreen& screen, BlinkPhase phase) {
  const DisplayCursor& display = screen.display;
  int cursor_cell = -1;
  if (display.visible && phase.cursor_shown && display.row >= 1 && display.row <= TextScreen::last_row &&
      display.column >= 1) {
    cursor_cell =
        (display.row - 1) * TextScreen::width + std::min<int>(display.column, TextScreen::width) - 1;
  }
  const int cursor_drawn = static_cast<int>(display.shape) + 1;  // look_of's cursor_on_cell for it
  auto look_at = [&](int i) {
    return look_of(screen.cells[static_cast<std::size_t>(i)], phase, i == cursor_cell ? cursor_drawn : 0);
  };

  CellArea area;
  row_spans_.fill({TextScreen::width + 1, 0});
  if (!drawn_once_ || phase.characters_shown != drawn_characters_shown_) {
    for (int i = 0; i < cells; ++i) update(i, look_at(i), area);
  } else {
    // Only a cell that changed and the cells the cursor was and is on can look different; the
    // cells are compared four at a time.
    constexpr int group = 4;
    static_assert(sizeof(Cell) * group == sizeof(std::uint64_t) && cells % group == 0);
    for (int i = 0; i < cells; i += group) {
      std::uint64_t now, before;
      std::memcpy(&now, &screen.cells[static_cast<std::size_t>(i)], sizeof now);
      std::memcpy(&before, &drawn_cells_[static_cast<std::size_t>(i)], sizeof before);
      if (now == before) continue;
      for (int j = i; j < i + group; ++j) {
        if (!(screen.cells[static_cast<std::size_t>(j)] == drawn_cells_[static_cast<std::size_t>(j)])) {
          update(j, look_at(j), area);
        }
      }
    }
    if (drawn_cursor_cell_ >= 0) update(drawn_cursor_cell_, look_at(drawn_cursor_cell_), area);
    if (cursor_cell >= 0) update(cursor_cell, look_at(cursor_cell), area);
  }
  drawn_once_ = true;
  drawn_cells_ = screen.cells;
  drawn_characters_shown_ = phase.characters_shown;
  drawn_cursor_cell_ = cursor_cell;
  gather_drawn_areas();
  return area;
}

void TextRaster::gather_drawn_areas() {
  drawn_areas_.clear();
  for (int row = 1; row <= TextScreen::last_row; ++row) {
    const Span span = row_spans_[static_cast<std::size_t>(row - 1)];
    if (span.first > span.last) continue;
    const CellArea here{row, span.first, 1, span.last - span.first + 1};
    CellArea* last = drawn_areas_.empty() ? nullptr : &drawn_areas_.back();
    if (last != nullptr && last->row + last->rows == row && last->column == here.column &&
        last->columns == here.columns) {
      ++last->rows;
    } else {
      drawn_areas_.push_back(here);
    }
  }
}

bool TextRaster::anything_blinks(const TextScreen& screen) {
  if (screen.display.visible) return true;
  return std::any_of(screen.cells.begin(), screen.cells.end(), [](const Cell& cell) {
    return blinks(cell.attribute) && foreground_of(cell.attribute) != background_of(cell.attribute) &&
           cell.code != 0 && cell.code != ' ' && cell.code != 0xFF;
  });
}

}  // namespace tivora
