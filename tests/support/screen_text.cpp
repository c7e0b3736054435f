/*
 * Turns screen cells into plain strings and attribute lists that tests can compare, and fills a
 * screen with one cell.
 */
#include "support/screen_text.hpp"

namespace tivora {

std::string row_text(const TextScreen& screen, int row, int column, int count) {
  std::string text;
  for (int c = column; c < column + count; ++c) text.push_back(static_cast<char>(screen.at(row, c).code));
  return text;
}

std::string trimmed_row(const TextScreen& screen, int row) {
  std::string text = row_text(screen, row);
  // On a row of spaces the search gives npos, and npos + 1 wraps to 0, so the whole text is
  // erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::vector<Attribute> row_attributes(const TextScreen& screen, int row, int column, int count) {
  std::vector<Attribute> attributes;
  for (int c = column; c < column + count; ++c) attributes.push_back(screen.at(row, c).attribute);
  return attributes;
}

std::string screen_text(const TextScreen& screen) {
  std::string text;
  // Blank rows keep their line break, so line n of the text is always screen row n.
  for (int row = 1; row <= TextScreen::last_row; ++row) text += trimmed_row(screen, row) + '\n';
  return text;
}

void fill_screen(TextScreen& screen, Cell cell) { screen.cells.fill(cell); }

}  // namespace tivora
