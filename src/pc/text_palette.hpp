#pragma once
// The 16 colours of the PC colour text mode, in the RGB values its display adapter gives them.

#include <array>
#include <cstddef>
#include <cstdint>

namespace tivora {

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

// The low-intensity channels are 0xAA, the high-intensity colours add 0x55 to every channel, and
// brown (6) halves the green of dark yellow.
inline constexpr std::array<Rgb, 16> text_palette{{
    {0x00, 0x00, 0x00},  //  0 black
    {0x00, 0x00, 0xAA},  //  1 blue
    {0x00, 0xAA, 0x00},  //  2 green
    {0x00, 0xAA, 0xAA},  //  3 cyan
    {0xAA, 0x00, 0x00},  //  4 red
    {0xAA, 0x00, 0xAA},  //  5 magenta
    {0xAA, 0x55, 0x00},  //  6 brown
    {0xAA, 0xAA, 0xAA},  //  7 light grey
    {0x55, 0x55, 0x55},  //  8 dark grey
    {0x55, 0x55, 0xFF},  //  9 light blue
    {0x55, 0xFF, 0x55},  // 10 light green
    {0x55, 0xFF, 0xFF},  // 11 light cyan
    {0xFF, 0x55, 0x55},  // 12 light red
    {0xFF, 0x55, 0xFF},  // 13 light magenta
    {0xFF, 0xFF, 0x55},  // 14 yellow
    {0xFF, 0xFF, 0xFF},  // 15 white
}};

// Colour 0..15 of the PC palette; higher bits are ignored.
constexpr Rgb vga_rgb(int pc_colour) { return text_palette[static_cast<std::size_t>(pc_colour & 15)]; }

}  // namespace tivora
