#include "tutor/main_menu.hpp"

#include <array>
#include <cstddef>
#include <string_view>

#include "tutor/palette.hpp"
#include "tutor/step.hpp"
#include "tutor/title_block.hpp"

namespace tivora {
namespace {

using namespace palette;

// A frame line in code page 437: 12 blanks, the left end, 46 fill characters, the right end; the
// box thus spans columns 13 to 60.
constexpr std::size_t frame_indent = 12;
constexpr std::size_t frame_inside = 46;
constexpr std::size_t frame_width = frame_indent + 1 + frame_inside + 1;

constexpr std::array<char, frame_width> frame_line(char left, char fill, char right) {
  std::array<char, frame_width> line{};
  for (std::size_t i = 0; i < frame_indent; ++i) line[i] = ' ';
  line[frame_indent] = left;
  for (std::size_t i = 0; i < frame_inside; ++i) line[frame_indent + 1 + i] = fill;
  line[frame_width - 1] = right;
  return line;
}

constexpr auto top_border = frame_line('\xDA', '\xC4', '\xBF');     // ┌─┐
constexpr auto middle_line = frame_line('\xB3', ' ', '\xB3');       // │ │
constexpr auto bottom_border = frame_line('\xC0', '\xC4', '\xD9');  // └─┘

constexpr std::string_view text_of(const std::array<char, frame_width>& line) {
  return {line.data(), line.size()};
}

// M2 to M29. The frame lines follow one another by their line ends; only the first is placed. The
// heading is then written over columns 26 to 44 of the top border, and each item's letter stands
// in column 17.
constexpr Step menu_steps[] = {
    /* M2  */ place_step(6, 1, dark_grey, black),
    /* M3  */ print_step(text_of(top_border), LineEnd::ends),
    /* M4  */ print_step(text_of(middle_line), LineEnd::ends),  // row 7
    /* M5  */ print_step(text_of(middle_line), LineEnd::ends),
    /* M6  */ print_step(text_of(middle_line), LineEnd::ends),
    /* M7  */ print_step(text_of(middle_line), LineEnd::ends),
    /* M8  */ print_step(text_of(middle_line), LineEnd::ends),
    /* M9  */ print_step(text_of(middle_line), LineEnd::ends),
    /* M10 */ print_step(text_of(middle_line), LineEnd::ends),
    /* M11 */ print_step(text_of(middle_line), LineEnd::ends),
    /* M12 */ print_step(text_of(middle_line), LineEnd::ends),
    /* M13 */ print_step(text_of(middle_line), LineEnd::ends),
    /* M14 */ print_step(text_of(middle_line), LineEnd::ends),
    /* M15 */ print_step(text_of(middle_line), LineEnd::ends),
    /* M16 */ print_step(text_of(middle_line), LineEnd::ends),
    /* M17 */ print_step(text_of(middle_line), LineEnd::ends),  // row 20
    /* M18 */ print_step(text_of(bottom_border), LineEnd::ends),
    /* M19 */ place_and_print(6, 26, yellow, black, " M A I N   M E N U ", LineEnd::ends),
    /* M20 */ place_and_print(8, 16, light_blue, black, " A - Convert Fahrenheit to Celsius", LineEnd::ends),
    /* M21 */ place_and_print(9, 16, light_blue, black, " B - Find the Square of a number", LineEnd::ends),
    /* M22 */ place_and_print(10, 16, light_blue, black, " C - Find the Cube of a number", LineEnd::ends),
    /* M23 */ place_and_print(11, 16, light_blue, black, " D - Addition", LineEnd::ends),
    /* M24 */ place_and_print(12, 16, light_blue, black, " E - Subtraction", LineEnd::ends),
    /* M25 */ place_and_print(13, 16, light_blue, black, " F - Multiplication", LineEnd::ends),
    /* M26 */ place_and_print(14, 16, light_blue, black, " G - Division", LineEnd::ends),
    /* M27 */ place_and_print(15, 16, light_blue, black, " H - EXIT TO DOS", LineEnd::ends),
    /* M28 */ place_step(19, 20, light_grey, black),
    /* M29 */ print_step("Enter your choice of functions ?", LineEnd::stays),  // the cursor waits at 52
};

// The choices, compared in this order; the first equal one decides.
struct Choice {
  std::string_view key;
  Screen next;
};

constexpr Choice choices[] = {
    {"A", Screen::exercise_a}, {"B", Screen::exercise_b}, {"C", Screen::exercise_c},
    {"D", Screen::exercise_d}, {"E", Screen::exercise_e}, {"F", Screen::exercise_f},
    {"G", Screen::exercise_g}, {"H", Screen::farewell},
};

constexpr int escape_code = 27;

}  // namespace

Screen dispatch_choice(const std::string& choice) {
  for (const Choice& candidate : choices) {
    if (string_equal(choice, candidate.key)) return candidate.next;
  }
  if (string_equal(choice, char_from_code(escape_code))) return Screen::exercise_a;
  return Screen::main_menu;
}

std::span<const Step> main_menu_table() { return menu_steps; }

Screen run_main_menu(Console& console, TutorState& state) {
  /* M1     */ run_step(console, clear_step());
  /* T1, T2 */ draw_title_block(console);
  /* M2-M29 */ run_steps(console, menu_steps);
  /* M30    */ console.check_break();
  state.MenuChoice = console.read_key();
  /* M31    */ console.check_break();
  console.print_text(state.MenuChoice, true);  // the key exactly as read
  /* M32    */ console.check_break();
  state.MenuChoice = to_upper(state.MenuChoice);
  /* M33    */ run_step(console, print_step("", LineEnd::ends));
  /* M34    */ console.check_break();
  return dispatch_choice(state.MenuChoice);
}

}  // namespace tivora
