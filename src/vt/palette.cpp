#include "vt/palette.hpp"

#include <array>

namespace tivora {
namespace {

// Nearest indexed colours by squared RGB distance. The cube 16 + 36r + 6g + b has the levels
// 00 5F 87 AF D7 FF, so 0x55 goes to level 1 (5F) and 0xAA to level 3 (AF); the greys 232..255
// are 8 + 10k, where 0xAA gets A8 (248) and 0x55 gets 58 (240), closer than the cube's greys.
constexpr std::array<std::uint8_t, 16> indexed{
    16,   // black          00 00 00 -> cube 0,0,0
    19,   // blue           00 00 AA -> cube 0,0,3
    34,   // green          00 AA 00 -> cube 0,3,0
    37,   // cyan           00 AA AA -> cube 0,3,3
    124,  // red            AA 00 00 -> cube 3,0,0
    127,  // magenta        AA 00 AA -> cube 3,0,3
    130,  // brown          AA 55 00 -> cube 3,1,0
    248,  // light grey     AA AA AA -> grey A8
    240,  // dark grey      55 55 55 -> grey 58
    63,   // light blue     55 55 FF -> cube 1,1,5
    83,   // light green    55 FF 55 -> cube 1,5,1
    87,   // light cyan     55 FF FF -> cube 1,5,5
    203,  // light red      FF 55 55 -> cube 5,1,1
    207,  // light magenta  FF 55 FF -> cube 5,1,5
    227,  // yellow         FF FF 55 -> cube 5,5,1
    231,  // white          FF FF FF -> cube 5,5,5
};

bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

bool ends_with(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

void append_number(int value, std::string& out) { out += std::to_string(value); }

// 30 + n selects ANSI colour n < 8 as foreground, 90 + n - 8 the bright ones; the background
// adds 10 to either.
void append_colour(ColorMode mode, int pc_colour, int base, std::string& out) {
  switch (mode) {
    case ColorMode::truecolor: {
      const Rgb rgb = vga_rgb(pc_colour);
      append_number(base + 8, out);
      out += ";2;";
      append_number(rgb.red, out);
      out += ';';
      append_number(rgb.green, out);
      out += ';';
      append_number(rgb.blue, out);
      return;
    }
    case ColorMode::indexed256:
      append_number(base + 8, out);
      out += ";5;";
      append_number(nearest_256(pc_colour), out);
      return;
    case ColorMode::basic16: {
      const int ansi = ansi_number(pc_colour);
      append_number(ansi < 8 ? base + ansi : base + 60 + ansi - 8, out);
      return;
    }
  }
}

}  // namespace

ColorMode color_mode_for(std::string_view term, std::string_view colorterm) {
  if (colorterm == "truecolor" || colorterm == "24bit" || ends_with(term, "-direct")) {
    return ColorMode::truecolor;
  }
  if (contains(term, "256col")) return ColorMode::indexed256;
  return ColorMode::basic16;
}

int ansi_number(int pc_colour) {
  const int pc = pc_colour & 15;
  return (pc & 8) | ((pc & 1) << 2) | (pc & 2) | ((pc & 4) >> 2);
}

int nearest_256(int pc_colour) { return indexed[static_cast<std::size_t>(pc_colour & 15)]; }

void append_foreground(ColorMode mode, int pc_colour, std::string& out) {
  append_colour(mode, pc_colour & 15, 30, out);
}

void append_background(ColorMode mode, int pc_colour, std::string& out) {
  append_colour(mode, pc_colour & 7, 40, out);
}

}  // namespace tivora
