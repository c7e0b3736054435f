// clear_screen, locate, set_color and the function-key legend.

#include <string_view>

#include "common/run_error.hpp"
#include "console/console.hpp"

namespace tivora {
namespace {

// The legend of row 25: for the keys 1 to 10 the number, its label in a field of 6 cells (5 for
// the two digits of 10) and one blank; 8 cells a key, 80 in all. No key has a label here.
constexpr std::string_view key_legend_row =
    "1       2       3       4       5       6       7       8       9       10      ";
static_assert(key_legend_row.size() == TextScreen::width);

void draw_row_25(TextScreen& screen) {
  for (int column = 1; column <= TextScreen::width; ++column) {
    const char code = screen.key_legend ? key_legend_row[static_cast<std::size_t>(column - 1)] : ' ';
    screen.at(TextScreen::last_row, column) = Cell{static_cast<std::uint8_t>(code), screen.attribute};
  }
}

bool valid_row(std::optional<int> row, bool key_legend) {
  if (!row) return true;
  const int last = key_legend ? TextScreen::scroll_bottom : TextScreen::last_row;
  return *row >= 1 && *row <= last;
}

bool valid_column(std::optional<int> column) {
  return !column || (*column >= 1 && *column <= TextScreen::width);
}

// foreground 16..31 blink; background 8..15 give the same cells as 0..7.
constexpr Attribute attribute_of(int foreground, int background) {
  return static_cast<Attribute>((foreground >= 16 ? 0x80 : 0) + (background % 8) * 16 + foreground % 16);
}

}  // namespace

void Console::clear_screen() {
  begin_screen_operation();
  blank_rows(screen_, 1, TextScreen::last_row, screen_.attribute);
  if (screen_.key_legend) draw_row_25(screen_);
  screen_.cursor_row = 1;
  screen_.cursor_column = 1;
  place_display_cursor(false);
}

void Console::locate(std::optional<int> row, std::optional<int> column, Where where) {
  begin_screen_operation();
  if (!valid_row(row, screen_.key_legend) || !valid_column(column)) {
    throw RunError(error::illegal_function_call, where);
  }
  if (row) screen_.cursor_row = static_cast<std::uint8_t>(*row);
  if (column) screen_.cursor_column = static_cast<std::uint8_t>(*column);
  place_display_cursor(false);
}

void Console::set_color(std::optional<int> foreground, std::optional<int> background, Where where) {
  begin_screen_operation();
  const bool foreground_valid = !foreground || (*foreground >= 0 && *foreground <= 31);
  const bool background_valid = !background || (*background >= 0 && *background <= 15);
  if ((!foreground && !background) || !foreground_valid || !background_valid) {
    throw RunError(error::illegal_function_call, where);
  }
  if (foreground) screen_.foreground = static_cast<std::uint8_t>(*foreground);
  if (background) screen_.background = static_cast<std::uint8_t>(*background);
  screen_.attribute = attribute_of(screen_.foreground, screen_.background);
}

void Console::set_key_legend(bool on) {
  begin_screen_operation();
  screen_.key_legend = on;
  draw_row_25(screen_);
}

}  // namespace tivora
