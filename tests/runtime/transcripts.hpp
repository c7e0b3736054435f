#pragma once
// The screens as the Console sends them to a redirected output: only the texts, in the order they
// are written, each line end as 13, 10. Placing and colouring send nothing.

#include <string>
#include <string_view>
#include <vector>

namespace tivora {

inline std::string title_block() { return " TIVORA Version 1.0 \r\n   By  Ostravinel   \r\n"; }

inline std::string frame_line(char left, char fill, char right) {
  return std::string(12, ' ') + left + std::string(46, fill) + right + "\r\n";
}

inline std::string menu_until_question() {
  std::string menu = title_block();
  menu += frame_line('\xDA', '\xC4', '\xBF');
  for (int row = 7; row <= 20; ++row) menu += frame_line('\xB3', ' ', '\xB3');
  menu += frame_line('\xC0', '\xC4', '\xD9');
  menu += " M A I N   M E N U \r\n";
  for (const char* item : {" A - Convert Fahrenheit to Celsius", " B - Find the Square of a number",
                           " C - Find the Cube of a number", " D - Addition", " E - Subtraction",
                           " F - Multiplication", " G - Division", " H - EXIT TO DOS"}) {
    menu += std::string(item) + "\r\n";
  }
  return menu + "Enter your choice of functions ?";
}

// The menu answered with `key`: the key echoed after the question, then one empty line end.
inline std::string menu_answered(char key) { return menu_until_question() + key + "\r\n" + "\r\n"; }

inline std::string farewell() {
  return title_block() + "Thank you for trying this program. We hope you find\r\n" +
         "it helpful and fun to use.\r\n";
}

// Redirected runs of the menu and the farewell with the exact bytes they give, the same for every
// program that follows the byte protocol.
struct MenuTranscript {
  const char* what;
  std::string_view input;
  bool from_file;  // standard input is a file, not a pipe
  std::string output;
};

inline std::vector<MenuTranscript> menu_transcripts() {
  return {
      {"x redraws the menu, h says farewell", "xh", false,
       menu_answered('x') + menu_answered('h') + farewell()},
      {"the end of the input ends the program at the next key", "x", true,
       menu_answered('x') + menu_until_question()},
      {"an empty input ends it at the first key", "", false, menu_until_question()},
      {"the farewell ends it before the rest of the input", "Hxyz", true, menu_answered('H') + farewell()},
  };
}

}  // namespace tivora
