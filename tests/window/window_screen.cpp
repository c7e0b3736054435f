// The journeys' eyes on the window: the picture the window must show, and the text a picture
// shows, both through the same raster and console font as the program.
//
//   window_screen menu      writes the raster of the program's first screen (the main menu,
//                           run in-process on a fake terminal) as 720 x 400 RGB bytes
//   window_screen read      reads 720 x 400 RGB bytes and writes the 25 rows of text they show,
//                           in UTF-8; a cell that shows no glyph of the font reads as U+FFFD

#include <cstdio>
#include <cstring>
#include <iostream>
#include <iterator>
#include <string>
#include <variant>
#include <vector>

#include "font/code_page_437_font.hpp"
#include "pc/code_page_437.hpp"
#include "pc/text_palette.hpp"
#include "raster/text_raster.hpp"
#include "runtime/frame.hpp"
#include "support/test_console.hpp"

namespace tivora {
namespace {

constexpr int cells = TextScreen::last_row * TextScreen::width;

int write_menu(const CodePage437Font& font) {
  TestConsole run;
  try {
    run_framed(run.console);
  } catch (const ScriptExhausted&) {
    // The menu waits for its key: the frame presented last is the first screen.
  }
  TextRaster raster(font);
  raster.draw(run.terminal.last_frame(), BlinkPhase{});
  std::string rgb;
  const std::vector<std::uint8_t>& pixels = raster.pixels();
  for (std::size_t i = 0; i < pixels.size(); i += 4) rgb.append(reinterpret_cast<const char*>(&pixels[i]), 3);
  std::fwrite(rgb.data(), 1, rgb.size(), stdout);
  return 0;
}

// The glyph's pixels of a cell at column `x` (0..8) of a row, with the ninth column as the
// display draws it.
bool glyph_pixel(const CodePage437Font& font, int code, int row, int x) {
  if (x == 8) {
    if (code < 0xC0 || code > 0xDF) return false;
    x = 7;
  }
  return (font.glyphs[static_cast<std::size_t>(code)][static_cast<std::size_t>(row)] & (0x80 >> x)) != 0;
}

// Whether a cell's pixels are the glyph in two colours, the lowest `ignored_rows` rows aside
// (where a cursor may stand).
bool shows(const CodePage437Font& font, const std::string& rgb, int cell, int code, int ignored_rows) {
  const int top = (cell / TextScreen::width) * raster_cell_height;
  const int left = (cell % TextScreen::width) * raster_cell_width;
  long colours[2] = {-1, -1};  // background, foreground
  for (int row = 0; row < raster_cell_height - ignored_rows; ++row) {
    for (int x = 0; x < raster_cell_width; ++x) {
      const std::size_t at = static_cast<std::size_t>(((top + row) * raster_width + left + x) * 3);
      const long colour = (static_cast<unsigned char>(rgb[at]) << 16) |
                          (static_cast<unsigned char>(rgb[at + 1]) << 8) |
                          static_cast<unsigned char>(rgb[at + 2]);
      long& expected = colours[glyph_pixel(font, code, row, x) ? 1 : 0];
      if (expected == -1) expected = colour;
      if (expected != colour) return false;
    }
  }
  return true;
}

// The codes tried for a cell, the likeliest first: the blank, printable ASCII, then the rest.
std::vector<int> reading_order() {
  std::vector<int> order{' '};
  for (int code = 33; code < 127; ++code) order.push_back(code);
  for (int code = 127; code < 256; ++code) order.push_back(code);
  for (int code = 1; code < 32; ++code) order.push_back(code);
  return order;
}

int read_screen(const CodePage437Font& font) {
  const std::string rgb((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
  if (rgb.size() != static_cast<std::size_t>(raster_width * raster_height * 3)) {
    std::cerr << "window_screen: expected " << raster_width * raster_height * 3 << " bytes, got "
              << rgb.size() << "\n";
    return 1;
  }
  const std::vector<int> order = reading_order();
  std::string text;
  for (int cell = 0; cell < cells; ++cell) {
    std::string_view shown = "\xEF\xBF\xBD";
    // An exact glyph first; then without the rows a cursor covers (its underline, its block).
    for (const int ignored_rows : {0, 3, 8}) {
      bool found = false;
      for (const int code : order) {
        if (shows(font, rgb, cell, code, ignored_rows)) {
          shown = code_page_437_utf8(static_cast<std::uint8_t>(code));
          found = true;
          break;
        }
      }
      if (found) break;
    }
    text += shown;
    if (cell % TextScreen::width == TextScreen::width - 1) text += '\n';
  }
  std::fwrite(text.data(), 1, text.size(), stdout);
  return 0;
}

}  // namespace
}  // namespace tivora

int main(int argc, char** argv) {
  using namespace tivora;
  const auto font = load_console_font();
  if (const auto* error = std::get_if<FontError>(&font)) {
    std::cerr << "window_screen: " << error->message << "\n";
    return 1;
  }
  if (argc == 2 && std::strcmp(argv[1], "menu") == 0) return write_menu(std::get<CodePage437Font>(font));
  if (argc == 2 && std::strcmp(argv[1], "read") == 0) return read_screen(std::get<CodePage437Font>(font));
  std::cerr << "usage: window_screen menu|read\n";
  return 2;
}
