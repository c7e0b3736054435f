// Time to bring the 720 x 400 picture of the text display up to date: a full frame in which every
// cell changed (a screen cleared and drawn anew), one typed digit (the digit's cell and the cursor
// that moves on), and a draw with nothing changed (the cost of finding the difference alone). The
// font is made here, so that the figures do not depend on the system's.

#include <benchmark/benchmark.h>

#include "made_font.hpp"
#include "raster/text_raster.hpp"

namespace tivora {
namespace {

TextScreen filled(std::uint8_t first_code, Attribute attribute) {
  TextScreen screen;
  for (std::size_t i = 0; i < screen.cells.size(); ++i) {
    screen.cells[i] = Cell{static_cast<std::uint8_t>(first_code + i % 96), attribute};
  }
  screen.display.visible = true;
  screen.display.shape = CursorShape::underline;
  return screen;
}

void full_frame(benchmark::State& state) {
  const CodePage437Font font = made_font();
  const TextScreen screens[2] = {filled(0x21, 0x1E), filled(0x81, 0x70)};
  TextRaster raster(font);
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(raster.draw(screens[i], BlinkPhase{}));
    i ^= 1;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(full_frame);

void typed_digit(benchmark::State& state) {
  const CodePage437Font font = made_font();
  TextScreen screens[2] = {filled(0x21, 0x1E), filled(0x21, 0x1E)};
  screens[0].at(10, 53) = Cell{' ', 0x1E};
  screens[0].display.row = screens[1].display.row = 10;
  screens[0].display.column = 53;
  screens[1].at(10, 53) = Cell{'7', 0x1E};
  screens[1].display.column = 54;
  TextRaster raster(font);
  raster.draw(screens[1], BlinkPhase{});
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(raster.draw(screens[i], BlinkPhase{}));
    i ^= 1;
  }
}
BENCHMARK(typed_digit);

void nothing_changed(benchmark::State& state) {
  const CodePage437Font font = made_font();
  const TextScreen screen = filled(0x21, 0x1E);
  TextRaster raster(font);
  raster.draw(screen, BlinkPhase{});
  for (auto _ : state) benchmark::DoNotOptimize(raster.draw(screen, BlinkPhase{}));
}
BENCHMARK(nothing_changed);

}  // namespace
}  // namespace tivora

BENCHMARK_MAIN();
