// Time to put one changed cell on the screen in the window: the raster's redraw of the cell, its
// scaled copy into the window's surface and the presentation of its rectangle, with the display
// server's answer (the X11 driver waits for it). The blink of the cursor at a prompt is this, 8.75
// times a second. Needs a display (DISPLAY); window_bench.py runs it on an Xvfb of its own.
//
// Arguments after Google Benchmark's: none. TIVORA_WINDOW_SCALE and TIVORA_WINDOW_ASPECT choose
// the window as for the program (default scale 2).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <variant>

#include "made_font.hpp"
#include "window/window_options.hpp"
#include "window/window_terminal.hpp"

namespace tivora {
namespace {

WindowOptions options() {
  const auto chosen = window_options_from_environment();
  WindowOptions options =
      std::holds_alternative<WindowOptions>(chosen) ? std::get<WindowOptions>(chosen) : WindowOptions{};
  if (options.scale == 0) options.scale = default_window_scale;
  return options;
}

void present(benchmark::State& state, int cells) {
  const CodePage437Font font = made_font();
  try {
    WindowTerminal terminal(font, options());
    TextScreen screen;
    for (std::size_t i = 0; i < screen.cells.size(); ++i) {
      screen.cells[i] = Cell{static_cast<std::uint8_t>(0x21 + i % 90), 0x1E};
    }
    screen.display.visible = false;
    terminal.present(screen);
    std::uint8_t code = 0x41;
    for (auto _ : state) {
      code ^= 1;
      for (int i = 0; i < cells; ++i) screen.cells[static_cast<std::size_t>(i * 83 % 2000)].code = code;
      terminal.present(screen);
    }
    state.counters["rects"] = static_cast<double>(terminal.presented_rects().size());
  } catch (const WindowError& error) {
    state.SkipWithError(error.what());
  }
}

void one_cell(benchmark::State& state) { present(state, 1); }
BENCHMARK(one_cell)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Every cell changed: a screen cleared and drawn anew.
void whole_screen(benchmark::State& state) { present(state, 2000); }
BENCHMARK(whole_screen)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tivora

BENCHMARK_MAIN();
