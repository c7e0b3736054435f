// Bytes the renderer writes for the main menu: its first frame on a terminal of unknown content,
// and its redraw after a key that is no choice. The screens are the Tutor's own.
//
// The least that draws the first frame, counted by hand (no shorter drawing is known):
// - the cursor hidden, "CSI ? 25 l" (6); the pen reset in black with the first colour, "CSI 0 ;
//   <black background> ; <cyan> m"; the terminal cleared, "CSI 2 J" (4);
// - the glyphs, each once: "TIVORA Version 1.0" (18), "By  Ostravinel" (14), the heading from
//   its M to its U (17), the items from their letters (33 + 31 + 29 + 12 + 15 + 18 + 12 + 15 =
//   165), the question (32), and 105 box-drawing cells of 3 bytes (29 on row 6, 48 on row 21,
//   2 x 14 bars): 561 bytes;
// - the cursor moves, drawing each colour at once and the bars down their columns:
//   "CSI 2;27 H" (7) to the title; in dark grey "CSI 6 d" (4) to the right part of row 6, LF BS
//   (2) before each right bar of rows 7..20 (28), "CSI 13 G" (5) to the left bar of row 20,
//   LF BS (2) to row 21, "CSI 6;13 H" (7) to the left part of row 6, LF "CSI 13 G" (6) and LF BS
//   before each further left bar of rows 8..19 (24); in light grey "CSI 6 C" (4) to the question
//   and "CSI 3;29 H" (8) to the credit line; in light blue "CSI 8;17 H" (7) and LF "CSI 17 G"
//   before each further item (42); in yellow "CSI 6;27 H" (7): 151 bytes;
// - the colours: the first with the reset, then dark grey, light grey, light blue and yellow,
//   one CSI each.
// So the least is 6 + 4 + 561 + 151 = 722 bytes plus the colours:
//   16 colours:  "CSI 0;40;36 m" (10), then 4 x 5:                                   752
//   256 colours: "CSI 0;48;5;16;38;5;37 m" (20), then 12 + 12 + 11 + 12:               789
//   truecolor:   "CSI 0;48;2;0;0;0;38;2;0;170;170 m" (30), then 16 + 19 + 17 + 18:    822
// The renderer adds the scroll region reset, "CSI r" (3), the reset apart from the first colour
// (2), and the synchronized-output wrap around the frame (16), all counted in its bytes.

#include <benchmark/benchmark.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "console/terminal.hpp"
#include "support/exhaustive_draw_changes.hpp"
#include "tutor/main_menu.hpp"
#include "vt/draw_changes.hpp"
#include "vt/renderer.hpp"

namespace tivora {
namespace {

// A terminal that records the frames and answers every wait with the key x.
class MenuTerminal final : public Terminal {
 public:
  std::vector<TextScreen> frames;
  void present(const TextScreen& screen) override { frames.push_back(screen); }
  std::optional<KeyEvent> poll_key(std::chrono::milliseconds timeout) override {
    if (timeout.count() == 0) return std::nullopt;
    return KeyEvent{'x', 0x2D, false, 0, false};
  }
  void bell() override {}
  void discard_pending_keys() override {}
};

struct MenuScreens {
  TextScreen first;      // the menu as it waits for the key
  TextScreen with_echo;  // after the key's echo
  TextScreen redrawn;    // the menu drawn again, waiting
};

MenuScreens menu_screens() {
  MenuTerminal terminal;
  Console console(terminal);
  TutorState state;
  run_main_menu(console, state);
  const TextScreen echoed = console.screen();
  run_main_menu(console, state);
  return {terminal.frames.at(0), echoed, terminal.frames.at(1)};
}

constexpr ColorMode modes[] = {ColorMode::basic16, ColorMode::indexed256, ColorMode::truecolor};
constexpr double least_first_frame[] = {752, 789, 822};

void first_menu_frame(benchmark::State& state) {
  const auto mode = static_cast<std::size_t>(state.range(0));
  const MenuScreens screens = menu_screens();
  Renderer renderer(modes[mode]);
  std::string out;
  for (auto _ : state) {
    renderer.forget();
    out.clear();
    renderer.render(screens.first, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(out.size());
  state.counters["least"] = least_first_frame[mode];
  state.counters["ratio"] = static_cast<double>(out.size()) / least_first_frame[mode];
}

void menu_redraw_after_unknown_key(benchmark::State& state) {
  const auto mode = static_cast<std::size_t>(state.range(0));
  const MenuScreens screens = menu_screens();
  Renderer renderer(modes[mode]);
  std::string out;
  renderer.render(screens.first, out);
  std::size_t redraw = 0;
  std::size_t unseen_echo = 0;
  for (auto _ : state) {
    out.clear();
    renderer.render(screens.with_echo, out);
    out.clear();
    renderer.render(screens.redrawn, out);
    redraw = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  // As the program runs, no frame is shown between the echo and the clear: the redraw matches
  // what the terminal shows already.
  out.clear();
  renderer.render(screens.first, out);
  unseen_echo = out.size();
  state.counters["bytes"] = static_cast<double>(redraw);
  state.counters["bytes_echo_unseen"] = static_cast<double>(unseen_echo);
}

// The heaviest frame: every cell a random code in a random attribute, on a terminal of unknown
// content. Measured for its time.
void random_full_frame(benchmark::State& state) {
  TextScreen screen;
  std::mt19937 random(1);
  for (Cell& cell : screen.cells) {
    cell = Cell{static_cast<std::uint8_t>(random() % 256), static_cast<Attribute>(random() % 256)};
  }
  Renderer renderer(ColorMode::truecolor);
  std::string out;
  for (auto _ : state) {
    renderer.forget();
    out.clear();
    renderer.render(screen, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(out.size());
}

// The commonest kind of frame: one cell changed, a digit typed over under a cursor that stays,
// on a screen of text.
void one_digit_frame(benchmark::State& state) {
  TextScreen screen;
  for (int row = 1; row <= TextScreen::last_row; ++row) {
    for (int column = 1; column <= 60; ++column) {
      screen.at(row, column) = Cell{static_cast<std::uint8_t>('a' + (row + column) % 26),
                                    static_cast<Attribute>(row % 2 == 0 ? 0x1E : 0x07)};
    }
  }
  screen.display = {5, 38, true, CursorShape::underline};
  Renderer renderer(ColorMode::truecolor);
  std::string out;
  renderer.render(screen, out);
  int digit = 0;
  for (auto _ : state) {
    screen.at(5, 38) = Cell{static_cast<std::uint8_t>('0' + digit), 0x07};
    digit = (digit + 1) % 10;
    out.clear();
    renderer.render(screen, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(out.size());
}

// Cells changed at random, drawn by draw_changes and by the exhaustive search whose choices it
// makes: 2,000 of them on a terminal cleared as a first frame leaves it (the cells of
// random_full_frame), or a few on a screen of random cells with the pen and cursor of its last
// frame.
struct RandomChange {
  ShownTerminal shown;
  CellGrid wanted{};
};

RandomChange random_change(int cells) {
  std::mt19937 random(1);
  const auto random_cell = [&] {
    return Cell{static_cast<std::uint8_t>(random() % 256), static_cast<Attribute>(random() % 256)};
  };
  RandomChange change;
  ShownTerminal& shown = change.shown;
  shown.cells_known = true;
  shown.region = ScrollRegion::whole;
  if (cells >= static_cast<int>(change.wanted.size())) {
    shown.cells.fill(Cell{' ', 0x07});
    shown.pen = Pen{-1, 0, 0};
    shown.cursor = {1, 1};
    for (Cell& cell : change.wanted) cell = random_cell();
    return change;
  }
  for (Cell& cell : shown.cells) cell = random_cell();
  shown.pen = pen_for(random_cell().attribute);
  shown.cursor = {12, 40};
  change.wanted = shown.cells;
  for (int changed = 0; changed < cells;) {
    Cell& cell = change.wanted[random() % change.wanted.size()];
    if (cell != shown.cells[static_cast<std::size_t>(&cell - change.wanted.data())]) continue;
    cell = random_cell();
    if (!looks_same(cell, shown.cells[static_cast<std::size_t>(&cell - change.wanted.data())])) ++changed;
  }
  return change;
}

using DrawChanges = void (*)(ShownTerminal&, const CellGrid&, const PenCodes&, const Glyphs&, int,
                             std::string&);

void draw_random_changes(benchmark::State& state, DrawChanges draw) {
  const RandomChange change = random_change(static_cast<int>(state.range(0)));
  const PenCodes pens(ColorMode::truecolor);
  const Glyphs glyphs(TextEncoding::utf8);
  std::string out;
  for (auto _ : state) {
    ShownTerminal shown = change.shown;
    out.clear();
    draw(shown, change.wanted, pens, glyphs, -1, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(out.size());
}

BENCHMARK(first_menu_frame)->DenseRange(0, 2)->ArgName("mode");
BENCHMARK(menu_redraw_after_unknown_key)->DenseRange(0, 2)->ArgName("mode");
BENCHMARK(random_full_frame)->Unit(benchmark::kMillisecond);
BENCHMARK(one_digit_frame);
BENCHMARK_CAPTURE(draw_random_changes, searched, &draw_changes)
    ->ArgName("cells")
    ->Arg(125)
    ->Arg(2000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(draw_random_changes, exhaustive, &exhaustive_draw_changes)
    ->ArgName("cells")
    ->Arg(125)
    ->Arg(2000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tivora

BENCHMARK_MAIN();
