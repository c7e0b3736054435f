#pragma once
// A screen's rows as text and as colour bytes, for assertions.

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "console/cell.hpp"
#include "console/text_screen.hpp"

namespace tivora {

// The codes of `count` cells of `row` from `column` (all 80 by default), one byte per cell.
std::string row_text(const TextScreen& screen, int row, int column = 1, int count = TextScreen::width);
// The codes of a whole row without its trailing blanks.
std::string trimmed_row(const TextScreen& screen, int row);
// The attributes of `count` cells of `row` from `column`.
std::vector<Attribute> row_attributes(const TextScreen& screen, int row, int column = 1,
                                      int count = TextScreen::width);
// Every row trimmed, rows ending in '\n': what a failing assertion should print.
std::string screen_text(const TextScreen& screen);

// The picture of a screen as its rows, from row 1, in screen_text's form; the rows not given are
// blank.
inline std::string picture(std::initializer_list<std::string_view> rows) {
  std::string text;
  for (std::string_view row : rows) text += std::string(row) + '\n';
  for (std::size_t row = rows.size(); row < TextScreen::last_row; ++row) text += '\n';
  return text;
}

// Fills every cell with `cell`, to tell written cells from untouched ones.
void fill_screen(TextScreen& screen, Cell cell);

}  // namespace tivora
