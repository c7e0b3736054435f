#include "web/screen_text.hpp"

#include <algorithm>
#include <cstdint>

#include "pc/code_page_437.hpp"

namespace tivora {
namespace {

using Codes = std::array<std::uint8_t, TextScreen::width>;

// The shading, the frame's lines and the blocks (0xB0..0xDF) read as blanks, and so does code 0.
bool is_picture(std::uint8_t code) { return code == 0 || (code >= 0xB0 && code <= 0xDF); }

Codes row_codes(const TextScreen& screen, int row) {
  Codes codes{};
  for (int column = 1; column <= TextScreen::width; ++column) {
    const std::uint8_t code = screen.at(row, column).code;
    codes[static_cast<std::size_t>(column - 1)] = is_picture(code) ? ' ' : code;
  }
  return codes;
}

const Codes blank_row = [] {
  Codes codes{};
  codes.fill(' ');
  return codes;
}();

// Columns first..last (0-based, inclusive) in UTF-8, without the blanks at either end.
std::string text_of(const Codes& codes, std::size_t first, std::size_t last) {
  while (first <= last && codes[first] == ' ') ++first;
  while (last > first && codes[last] == ' ') --last;
  std::string text;
  if (first > last || codes[first] == ' ') return text;
  for (std::size_t i = first; i <= last; ++i) text += code_page_437_utf8(codes[i]);
  return text;
}

bool blank(const Codes& codes) { return codes == blank_row; }

// A letter or a digit, of ASCII or of the code page's accented letters: a change that begins
// inside a word is read from the word's start ("Squared", not "d"), one that begins with a sign
// from the sign ("*Break*" after a typed "1").
bool in_word(std::uint8_t code) {
  return (code >= '0' && code <= '9') || ((code | 0x20) >= 'a' && (code | 0x20) <= 'z') ||
         (code >= 0x80 && code <= 0xA5);
}

// How many rows the scrolling region (rows 1..24) moved up from `before` to `after`: the shift
// under which the most rows with text stay as they were, 0 when none does better than no shift.
int scroll_of(const std::array<Codes, TextScreen::last_row>& before,
              const std::array<Codes, TextScreen::last_row>& after) {
  constexpr int region = TextScreen::scroll_bottom;
  int best = 0;
  int best_kept = -1;
  for (int shift = 0; shift < region; ++shift) {
    int kept = 0;
    for (int row = 0; row + shift < region; ++row) {
      const auto& old_row = before[static_cast<std::size_t>(row + shift)];
      if (!blank(old_row) && old_row == after[static_cast<std::size_t>(row)]) ++kept;
    }
    if (kept > best_kept) {
      best = shift;
      best_kept = kept;
    }
  }
  return best_kept > 0 ? best : 0;
}

}  // namespace

std::string screen_row_text(const TextScreen& screen, int row) {
  return text_of(row_codes(screen, row), 0, TextScreen::width - 1);
}

ScreenRows screen_rows_text(const TextScreen& screen) {
  ScreenRows rows;
  for (int row = 1; row <= TextScreen::last_row; ++row) {
    rows[static_cast<std::size_t>(row - 1)] = screen_row_text(screen, row);
  }
  return rows;
}

std::string written_text(const TextScreen& before, const TextScreen& after) {
  std::array<Codes, TextScreen::last_row> old_rows;
  std::array<Codes, TextScreen::last_row> new_rows;
  for (int row = 1; row <= TextScreen::last_row; ++row) {
    old_rows[static_cast<std::size_t>(row - 1)] = row_codes(before, row);
    new_rows[static_cast<std::size_t>(row - 1)] = row_codes(after, row);
  }
  const int shift = scroll_of(old_rows, new_rows);
  std::string text;
  for (int row = 0; row < TextScreen::last_row; ++row) {
    const Codes& now = new_rows[static_cast<std::size_t>(row)];
    const int old_index = row < TextScreen::scroll_bottom ? row + shift : row;
    const Codes& was = old_index < TextScreen::scroll_bottom || row == TextScreen::last_row - 1
                           ? old_rows[static_cast<std::size_t>(old_index)]
                           : blank_row;
    if (now == was) continue;
    std::size_t first = 0;
    while (now[first] == was[first]) ++first;
    std::size_t last = TextScreen::width - 1;
    while (now[last] == was[last]) --last;
    if (text_of(now, first, last).empty()) continue;  // rubbed out: nothing was written
    while (first > 0 && in_word(now[first - 1]) && in_word(now[first])) --first;
    const std::string changed = text_of(now, first, last);
    if (!text.empty()) text += '\n';
    text += changed;
  }
  return text;
}

}  // namespace tivora
