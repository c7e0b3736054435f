#pragma once
// The main menu as it must look: its characters and its colours.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "console/cell.hpp"
#include "console/text_screen.hpp"
#include "tutor_session.hpp"

namespace tivora {

// The frame's box characters as they are written in this file, and their code page 437 codes.
inline std::string cp437(std::string_view utf8) {
  struct Glyph {
    std::string_view utf8;
    char code;
  };
  constexpr std::array<Glyph, 6> box{
      {{"┌", '\xDA'}, {"─", '\xC4'}, {"┐", '\xBF'}, {"│", '\xB3'}, {"└", '\xC0'}, {"┘", '\xD9'}}};
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    bool replaced = false;
    for (const Glyph& glyph : box) {
      if (utf8.substr(i, glyph.utf8.size()) == glyph.utf8) {
        out += glyph.code;
        i += glyph.utf8.size();
        replaced = true;
        break;
      }
    }
    if (!replaced) out += utf8[i++];
  }
  return out;
}

inline const std::string menu_picture = cp437(picture({
    "",
    title_row,
    credit_row,
    "",
    "",
    "            ┌──────────── M A I N   M E N U ───────────────┐",
    "            │                                              │",
    "            │   A - Convert Fahrenheit to Celsius          │",
    "            │   B - Find the Square of a number            │",
    "            │   C - Find the Cube of a number              │",
    "            │   D - Addition                               │",
    "            │   E - Subtraction                            │",
    "            │   F - Multiplication                         │",
    "            │   G - Division                               │",
    "            │   H - EXIT TO DOS                            │",
    "            │                                              │",
    "            │                                              │",
    "            │                                              │",
    "            │      Enter your choice of functions ?        │",
    "            │                                              │",
    "            └──────────────────────────────────────────────┘",
}));

// The colours of the menu by region; later regions lie over earlier ones, and every other cell
// is a blank in `blank`, the colours that the menu's clear_screen found.
inline std::vector<Attribute> menu_colours(Attribute blank) {
  struct Region {
    int first_row, last_row, first_column, last_column;
    Attribute attribute;
  };
  const Region regions[] = {
      {6, 21, 1, 60, 8},                       // the frame lines, dark grey
      {2, 2, 26, 45, 3},   {3, 3, 26, 45, 7},  // title and credit
      {6, 6, 26, 44, 14},                      // the heading, yellow
      {8, 8, 16, 49, 9},   {9, 9, 16, 47, 9},   {10, 10, 16, 45, 9}, {11, 11, 16, 28, 9},  // the items,
      {12, 12, 16, 31, 9}, {13, 13, 16, 34, 9}, {14, 14, 16, 28, 9}, {15, 15, 16, 31, 9},  // light blue
      {19, 19, 20, 51, 7},  // the question, light grey
  };
  std::vector<Attribute> colours(TextScreen::last_row * TextScreen::width, blank);
  for (const Region& r : regions) {
    for (int row = r.first_row; row <= r.last_row; ++row) {
      for (int column = r.first_column; column <= r.last_column; ++column) {
        colours[static_cast<std::size_t>((row - 1) * TextScreen::width + column - 1)] = r.attribute;
      }
    }
  }
  return colours;
}

inline std::vector<Attribute> screen_colours(const TextScreen& screen) {
  std::vector<Attribute> colours;
  for (const Cell& cell : screen.cells) colours.push_back(cell.attribute);
  return colours;
}

}  // namespace tivora
