#include "vt/palette.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace tivora {
namespace {

TEST(Palette, ColourModeFromTheEnvironment) {
  struct Case {
    const char* term;
    const char* colorterm;
    ColorMode mode;
  };
  const Case cases[] = {
      {"xterm-256color", "truecolor", ColorMode::truecolor},
      {"xterm", "24bit", ColorMode::truecolor},
      {"xterm-direct", "", ColorMode::truecolor},
      {"xterm-256color", "", ColorMode::indexed256},
      {"tmux-256color", "yes", ColorMode::indexed256},
      {"screen-256color", "", ColorMode::indexed256},
      {"xterm", "", ColorMode::basic16},
      {"linux", "", ColorMode::basic16},
      {"", "", ColorMode::basic16},
      {"vt100", "truecolour", ColorMode::basic16},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(color_mode_for(c.term, c.colorterm), c.mode) << c.term << " / " << c.colorterm;
  }
}

// The 240 colours of the cube and the grey ramp that no theme remaps.
Rgb indexed_rgb(int index) {
  if (index >= 232) {
    const auto grey = static_cast<std::uint8_t>(8 + 10 * (index - 232));
    return {grey, grey, grey};
  }
  constexpr std::array<std::uint8_t, 6> levels{0x00, 0x5F, 0x87, 0xAF, 0xD7, 0xFF};
  const int cube = index - 16;
  return {levels[static_cast<std::size_t>(cube / 36)], levels[static_cast<std::size_t>(cube / 6 % 6)],
          levels[static_cast<std::size_t>(cube % 6)]};
}

int distance(Rgb a, Rgb b) {
  const auto square = [](int d) { return d * d; };
  return square(a.red - b.red) + square(a.green - b.green) + square(a.blue - b.blue);
}

TEST(Palette, IndexedColoursAreTheNearestOfCubeAndGreys) {
  for (int colour = 0; colour < 16; ++colour) {
    const Rgb vga = vga_rgb(colour);
    int best = 1 << 30;
    for (int index = 16; index < 256; ++index) best = std::min(best, distance(vga, indexed_rgb(index)));
    const int chosen = nearest_256(colour);
    ASSERT_GE(chosen, 16) << colour;
    EXPECT_EQ(distance(vga, indexed_rgb(chosen)), best) << "colour " << colour << " got " << chosen;
  }
}

TEST(Palette, VgaColoursAndTheirAnsiNumbers) {
  // PC colour, VGA RGB, ANSI number: the PC has blue in bit 0, ANSI red.
  struct Case {
    int pc;
    Rgb rgb;
    int ansi;
  };
  const Case cases[] = {
      {0, {0x00, 0x00, 0x00}, 0},   {1, {0x00, 0x00, 0xAA}, 4},   {2, {0x00, 0xAA, 0x00}, 2},
      {3, {0x00, 0xAA, 0xAA}, 6},   {4, {0xAA, 0x00, 0x00}, 1},   {5, {0xAA, 0x00, 0xAA}, 5},
      {6, {0xAA, 0x55, 0x00}, 3},   {7, {0xAA, 0xAA, 0xAA}, 7},   {8, {0x55, 0x55, 0x55}, 8},
      {9, {0x55, 0x55, 0xFF}, 12},  {10, {0x55, 0xFF, 0x55}, 10}, {11, {0x55, 0xFF, 0xFF}, 14},
      {12, {0xFF, 0x55, 0x55}, 9},  {13, {0xFF, 0x55, 0xFF}, 13}, {14, {0xFF, 0xFF, 0x55}, 11},
      {15, {0xFF, 0xFF, 0xFF}, 15},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vga_rgb(c.pc), c.rgb) << c.pc;
    EXPECT_EQ(ansi_number(c.pc), c.ansi) << c.pc;
  }
}

TEST(Palette, SgrParametersOfEachMode) {
  struct Case {
    ColorMode mode;
    bool background;
    int colour;
    const char* parameters;
  };
  const Case cases[] = {
      {ColorMode::truecolor, false, 6, "38;2;170;85;0"},
      {ColorMode::truecolor, true, 0, "48;2;0;0;0"},
      {ColorMode::indexed256, false, 8, "38;5;240"},
      {ColorMode::indexed256, true, 1, "48;5;19"},
      {ColorMode::basic16, false, 1, "34"},
      {ColorMode::basic16, false, 14, "93"},
      {ColorMode::basic16, false, 0, "30"},
      {ColorMode::basic16, true, 4, "41"},
      {ColorMode::basic16, true, 0, "40"},
  };
  for (const Case& c : cases) {
    std::string out;
    (c.background ? append_background : append_foreground)(c.mode, c.colour, out);
    EXPECT_EQ(out, c.parameters);
  }
}

}  // namespace
}  // namespace tivora
