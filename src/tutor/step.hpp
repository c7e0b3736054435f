#pragma once
// One step of a screen as data: the Console operations it performs, in the order clear_screen,
// locate and set_color, print_text, their arguments, and the step's own place in the source.

#include <span>
#include <string_view>

#include "common/where.hpp"
#include "console/console.hpp"

namespace tivora {

enum class LineEnd : bool { stays, ends };

struct Step {
  bool clears = false;  // clear_screen
  bool places = false;  // locate, then set_color
  bool prints = false;  // print_text
  int row = 0;
  int column = 0;
  int foreground = 0;
  int background = 0;
  std::string_view text{};
  LineEnd line_end = LineEnd::stays;
  // The line that makes the step: what an error raised by its Console operations names, so that
  // every step of every screen reports its own address.
  Where where{};
};

constexpr Step clear_step(Where where = Where::current()) { return {.clears = true, .where = where}; }

constexpr Step place_step(int row, int column, int foreground, int background,
                          Where where = Where::current()) {
  return {.places = true,
          .row = row,
          .column = column,
          .foreground = foreground,
          .background = background,
          .where = where};
}

constexpr Step print_step(std::string_view text, LineEnd line_end, Where where = Where::current()) {
  return {.prints = true, .text = text, .line_end = line_end, .where = where};
}

constexpr Step place_and_print(int row, int column, int foreground, int background, std::string_view text,
                               LineEnd line_end, Where where = Where::current()) {
  return {.places = true,
          .prints = true,
          .row = row,
          .column = column,
          .foreground = foreground,
          .background = background,
          .text = text,
          .line_end = line_end,
          .where = where};
}

// Each step is preceded by the break check, as every step of the Tutor is.
void run_step(Console& console, const Step& step);
void run_steps(Console& console, std::span<const Step> steps);

}  // namespace tivora
