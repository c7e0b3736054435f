#pragma once
// The keys of a long session of exercise rounds, which the session benchmarks type or pipe in.

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>

namespace tivora_bench {

// The session's texts. Every number and every product of two stays far inside the double
// range and no divisor is 0, so no round ends the program with an error report.
inline constexpr std::string_view exercise_keys = "abcdefg";
inline constexpr std::string_view numbers[] = {
    "12",   "-40",   "98.6",       "212",    "0.25", "-7.5",    "1E3", "3.14159",
    ".001", "65536", "-1234.5678", "2.5D-3", "32",   "1000000", "7",
};
// Lines that do not convert, each answered with "Redo from start" (the second and last after
// their messages, "Overflow" and "Type mismatch").
inline constexpr std::string_view bad_lines[] = {"abc", "1e400", "1,2", "12x", "2.5%"};

// How often the rarer inputs come, in rounds or in menu visits; none of the periods shares a factor
// with the seven exercises, so that each rarer input meets every exercise in turn.
inline constexpr std::size_t bad_line_every = 97;      // rounds: a bad line before the first number
inline constexpr std::size_t other_answer_every = 13;  // rounds: a key that only asks again
inline constexpr std::size_t upper_case_every = 5;     // visits: the exercise chosen in upper case
inline constexpr std::size_t redraw_every = 11;        // visits: a key that draws the menu again

inline constexpr std::size_t longest_visit = 8;  // rounds of one exercise before n: 1 to 8, in turn

// The keys of a session of `rounds` exercise rounds: every exercise in turn, each for 1 to 8
// rounds answered y, then n back to the menu; the line end of a typed line is 13. It ends with h.
inline std::string session_keys(std::size_t rounds) {
  std::string text;
  std::size_t round = 0;
  for (std::size_t visit = 0; round < rounds; ++visit) {
    if (visit % redraw_every == redraw_every - 1) text += 'x';
    const char key = exercise_keys[visit % exercise_keys.size()];
    text += visit % upper_case_every == upper_case_every - 1 ? static_cast<char>(key - 'a' + 'A') : key;
    const std::size_t operands = key >= 'd' ? 2 : 1;
    const std::size_t visit_rounds = 1 + visit % longest_visit;
    for (std::size_t run = 0; run < visit_rounds && round < rounds; ++run, ++round) {
      if (round % bad_line_every == bad_line_every - 1) {
        text += bad_lines[round / bad_line_every % std::size(bad_lines)];
        text += '\r';
      }
      for (std::size_t k = 0; k < operands; ++k) {
        text += numbers[(round * 3 + k * 5) % std::size(numbers)];
        text += '\r';
      }
      if (round % other_answer_every == other_answer_every - 1) text += '?';
      const bool last = run + 1 == visit_rounds || round + 1 == rounds;
      text += last ? (round % 2 == 0 ? 'n' : 'N') : (round % 2 == 0 ? 'y' : 'Y');
    }
  }
  text += 'h';
  return text;
}

}  // namespace tivora_bench
