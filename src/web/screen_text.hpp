#pragma once
// The TextScreen as text for a screen reader: each row in Unicode, and the text the program wrote
// between two screens. The frame's lines and the shading blocks are pictures, not words: they
// read as blanks, so that a row of the menu reads "A - Convert Fahrenheit to Celsius".

#include <array>
#include <string>

#include "console/text_screen.hpp"

namespace tivora {

using ScreenRows = std::array<std::string, TextScreen::last_row>;

// Row `row` (1..25) in UTF-8, its trailing blanks left off.
std::string screen_row_text(const TextScreen& screen, int row);

ScreenRows screen_rows_text(const TextScreen& screen);

// What the program wrote on `before` to make `after`: on each row that changed, from the start of
// the word in which the change begins (when it begins inside one) to the end of the change, the
// rows one to a line. The
// scroll of rows 1 to 24 is followed, so that what scrolled up is not taken for new text; colours
// alone are not text. Empty when no text changed.
std::string written_text(const TextScreen& before, const TextScreen& after);

}  // namespace tivora
