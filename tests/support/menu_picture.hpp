#pragma once
// The main menu as it must look: its characters and its colours, and the title block every
// screen shows.

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "console/cell.hpp"
#include "console/text_screen.hpp"
#include "support/screen_text.hpp"

namespace tivora {

// The title block's rows as every screen shows them.
inline constexpr std::string_view title_row = "                          TIVORA Version 1.0";
inline constexpr std::string_view credit_row = "                            By  Ostravinel";

// The frame's box characters as they are written in this file, and their code page 437 codes.
inline std::string cp437(std::string_view utf8) {
  struct BoxCharacter {
    std::string_view utf8;
    char code;
  };
  constexpr std::array<BoxCharacter, 6> box{
      {{"┌", '\xDA'}, {"─", '\xC4'}, {"┐", '\xBF'}, {"│", '\xB3'}, {"└", '\xC0'}, {"┘", '\xD9'}}};
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    bool replaced = false;
    for (const BoxCharacter& character : box) {
      if (utf8.substr(i, character.utf8.size()) == character.utf8) {
        out += character.code;
        i += character.utf8.size();
        replaced = true;
        break;
      }
    }
    if (!replaced) out += utf8[i++];
  }
  return out;
}

// The menu's characters, from menu_picture.txt beside this file: its rows 1 to 21 as the screen
// shows them, blanks at the end left out. The terminal journeys (tests/journeys) read the same file.
inline std::string menu_picture_text() {
  std::ifstream file(TIVORA_SOURCE_DIR "/tests/support/menu_picture.txt", std::ios::binary);
  std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  const auto rows = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  if (rows < TextScreen::last_row) text.append(static_cast<std::size_t>(TextScreen::last_row - rows), '\n');
  return cp437(text);
}

// The menu's characters in screen_text's form.
inline const std::string menu_picture = menu_picture_text();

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

// The main menu as the Console keeps it while it waits for the choice, on a screen that was
// cleared in `blank`: menu_picture in menu_colours, the display cursor hidden.
inline TextScreen menu_screen(Attribute blank = 7) {
  TextScreen screen;
  const std::vector<Attribute> colours = menu_colours(blank);
  std::size_t at = 0;
  for (int row = 1; row <= TextScreen::last_row; ++row) {
    const std::size_t end = menu_picture.find('\n', at);
    const std::string_view text = std::string_view(menu_picture).substr(at, end - at);
    for (int column = 1; column <= TextScreen::width; ++column) {
      const auto i = static_cast<std::size_t>(column - 1);
      const auto cell = static_cast<std::size_t>((row - 1) * TextScreen::width) + i;
      screen.at(row, column) = Cell{static_cast<std::uint8_t>(i < text.size() ? text[i] : ' '),
                                    cell < colours.size() ? colours[cell] : blank};
    }
    at = end + 1;
  }
  screen.display.visible = false;
  return screen;
}

}  // namespace tivora
