#pragma once
// What tells one exercise from another: its places, prompts, result items, formula, question and
// the few optional steps. One routine (run_exercise) runs every layout through the same shape.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/where.hpp"
#include "tutor/screen.hpp"
#include "tutor/tutor_state.hpp"

namespace tivora {

// Every step of a layout carries the line of the layout table that makes it: an error raised by
// the step's Console operation names that line, so each prompt, label, question and echo of each
// exercise reports its own address. Each helper below takes the line it is called from, and the
// table calls each on a line of its own.

// A cell of the screen.
struct Position {
  int row = 0;
  int column = 0;
};

// A step that places the cursor (locate, then set_color).
struct Place {
  int row = 0;
  int column = 0;
  Where where{};
};
constexpr Place at(int row, int column, Where where = Where::current()) { return {row, column, where}; }
constexpr Place at(Position position, Where where = Where::current()) {
  return {position.row, position.column, where};
}

// A step that writes a text: the prompt of input_line, or the continuation question.
struct WrittenText {
  std::string_view text;
  Where where{};
};
constexpr WrittenText written(std::string_view text, Where where = Where::current()) { return {text, where}; }

// Steps X2 and X3: the prompt's place, then input_line with the prompt into the field.
struct NumberPrompt {
  Place place;
  WrittenText prompt;
  double TutorState::*field = nullptr;
};

// One item of a result line: a text, a number from the state, or the formula's value, computed
// just before it is written. Each item is a write of its own.
struct ResultItem {
  enum class Kind : std::uint8_t { text, number, formula };
  Kind kind = Kind::text;
  std::string_view text{};
  double TutorState::*field = nullptr;
  Where where{};
};

constexpr ResultItem text_item(std::string_view text, Where where = Where::current()) {
  return {.kind = ResultItem::Kind::text, .text = text, .where = where};
}
constexpr ResultItem field_item(double TutorState::*field, Where where = Where::current()) {
  return {.kind = ResultItem::Kind::number, .field = field, .where = where};
}
constexpr ResultItem formula_item(Where where = Where::current()) {
  return {.kind = ResultItem::Kind::formula, .where = where};
}

// Steps X9 and Q6: the print_text of the empty string that ends one more line.
constexpr std::optional<Where> extra_line_end(Where where = Where::current()) { return where; }

// The exercise's arithmetic on the state. A fault raises its RunError with the place of the formula
// call, which stands on the exercise's own line of the layout table.
using Formula = double (*)(const TutorState&);

// Step Q4: the answer's echo, which lands in the column right after the question.
struct Echo {
  int column = 0;
  Where where{};
};
constexpr Echo echo_in(int column, Where where = Where::current()) { return {column, where}; }

struct ContinueQuestion {
  Place place;           // Q1
  WrittenText question;  // Q2
  Echo echo;             // Q4
  std::string TutorState::*answer = nullptr;
};

struct ExerciseLayout {
  NumberPrompt first;                    // X2, X3
  std::optional<NumberPrompt> second{};  // X4, X5: exercises D to G
  Formula formula = nullptr;
  double TutorState::*stored_result = nullptr;   // X6: the formula stored before the result line (A)
  Place result;                                  // X7
  std::span<const ResultItem> items{};           // X8
  std::optional<Where> line_end_after_result{};  // X9 (A)
  ContinueQuestion question;                     // Q1 to Q5
  std::optional<Where> line_end_after_answer{};  // Q6 (B)
};

// The layout of an exercise screen, exercise_a to exercise_g.
const ExerciseLayout& exercise_layout(Screen exercise);

}  // namespace tivora
