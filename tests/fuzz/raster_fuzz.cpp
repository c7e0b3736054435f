// Invariants of drawing the text display again and again, driven by the bytes as a list of
// changes: after every draw the picture equals that of a raster drawing the same screen afresh,
// and no pixel outside the area the draw returned has changed.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "raster/text_raster.hpp"

namespace {

void check(bool holds) {
  if (!holds) std::abort();
}

const tivora::CodePage437Font& font() {
  static const tivora::CodePage437Font f = [] {
    tivora::CodePage437Font made;
    for (int code = 1; code < 256; ++code) {
      for (int row = 0; row < 16; ++row) {
        made.glyphs[static_cast<std::size_t>(code)][static_cast<std::size_t>(row)] =
            static_cast<std::uint8_t>(code * 167 + row * 59);
      }
    }
    made.glyphs[' '] = {};
    return made;
  }();
  return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tivora;
  TextScreen screen;
  BlinkPhase phase;
  TextRaster raster(font());
  std::size_t at = 0;
  auto next = [&]() -> std::uint8_t { return at < size ? data[at++] : 0; };
  int draws = 0;
  while (at < size && draws < 8) {
    const std::uint8_t op = next();
    switch (op % 6) {
      case 0: {  // a cell, a run of up to 80 cells, or every cell
        const int first = (next() | next() << 8) % 2000;
        const int count = op & 0x80 ? 2000 : 1 + (op >> 3) % 80;
        const Cell cell{next(), next()};
        for (int i = first; i < first + count && i < 2000; ++i)
          screen.cells[static_cast<std::size_t>(i)] = cell;
        break;
      }
      case 1:
        screen.display.row = next() % 27;
        screen.display.column = next() % 83;
        break;
      case 2: screen.display.visible = next() & 1; break;
      case 3: screen.display.shape = static_cast<CursorShape>(next() % 3); break;
      case 4: phase = BlinkPhase{(op & 0x40) != 0, (op & 0x80) != 0}; break;
      default: {
        const std::vector<std::uint8_t> before = raster.pixels();
        const CellArea area = raster.draw(screen, phase);
        ++draws;
        TextRaster fresh(font());
        fresh.draw(screen, phase);
        check(raster.pixels() == fresh.pixels());
        if (draws == 1) break;  // the first draw may change anything
        // Row by row: the bytes left and right of the area, or the whole row outside it.
        constexpr std::size_t stride = raster_width * 4;
        for (int y = 0; y < raster_height; ++y) {
          const std::uint8_t* was = &before[static_cast<std::size_t>(y) * stride];
          const std::uint8_t* is = &raster.pixels()[static_cast<std::size_t>(y) * stride];
          const int row = y / raster_cell_height + 1;
          if (area.empty() || row < area.row || row >= area.row + area.rows) {
            check(std::memcmp(was, is, stride) == 0);
            continue;
          }
          const std::size_t left = static_cast<std::size_t>(area.column - 1) * raster_cell_width * 4;
          const std::size_t right =
              static_cast<std::size_t>(area.column - 1 + area.columns) * raster_cell_width * 4;
          check(std::memcmp(was, is, left) == 0);
          check(std::memcmp(was + right, is + right, stride - right) == 0);
        }
        break;
      }
    }
  }
  return 0;
}
