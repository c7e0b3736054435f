#pragma once
// One step of a screen as data: the Console operations it performs, in the order clear_screen,
// locate and set_color, print_text, and their arguments.

#include <span>
#include <string_view>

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
};

constexpr Step clear_step() { return {.clears = true}; }

constexpr Step place(int row, int column, int foreground, int background) {
  return {.places = true, .row = row, .column = column, .foreground = foreground, .background = background};
}

constexpr Step print(std::string_view text, LineEnd line_end) {
  return {.prints = true, .text = text, .line_end = line_end};
}

constexpr Step place_and_print(int row, int column, int foreground, int background, std::string_view text,
                               LineEnd line_end) {
  return {.places = true, .prints = true, .row = row, .column = column, .foreground = foreground,
          .background = background, .text = text, .line_end = line_end};
}

// Each step is preceded by the break check, as every step of the Tutor is.
void run_step(Console& console, const Step& step);
void run_steps(Console& console, std::span<const Step> steps);

}  // namespace tivora
