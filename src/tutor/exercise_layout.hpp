#pragma once
// What tells one exercise from another: its places, prompts, result items, formula, question and
// the few optional steps. One routine (run_exercise) runs every layout through the same shape.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "tutor/screen.hpp"
#include "tutor/tutor_state.hpp"

namespace tivora {

struct Place {
  int row = 0;
  int column = 0;
};

// A prompt of input_line and the field that its number goes into.
struct NumberPrompt {
  Place place;
  std::string_view text;
  double TutorState::*field = nullptr;
};

// One item of a result line: a text, a number from the state, or the formula's value, computed
// just before it is written.
struct ResultItem {
  enum class Kind : std::uint8_t { text, number, formula };
  Kind kind = Kind::text;
  std::string_view text{};
  double TutorState::*field = nullptr;
};

constexpr ResultItem text_item(std::string_view text) { return {.kind = ResultItem::Kind::text, .text = text}; }
constexpr ResultItem number_item(double TutorState::*field) {
  return {.kind = ResultItem::Kind::number, .field = field};
}
constexpr ResultItem formula_item() { return {.kind = ResultItem::Kind::formula}; }

// The exercise's arithmetic on the state. A fault raises its RunError with the place of the formula
// call, which stands on the exercise's own line of the layout table.
using Formula = double (*)(const TutorState&);

struct ContinueQuestion {
  Place place;
  std::string_view text;
  int echo_column = 0;  // the column right after the question, where the answer's echo lands
  std::string TutorState::*answer = nullptr;
};

struct ExerciseLayout {
  NumberPrompt first;                    // X2, X3
  std::optional<NumberPrompt> second{};  // X4, X5: exercises D to G
  Formula formula = nullptr;
  double TutorState::*stored_result = nullptr;  // X6: the formula stored before the result line (A)
  Place result;                                 // X7
  std::span<const ResultItem> items{};          // X8
  bool line_end_after_result = false;           // X9 (A)
  ContinueQuestion question;                    // Q1 to Q5
  bool line_end_after_answer = false;           // Q6 (B)
};

// The layout of an exercise screen, exercise_a to exercise_g.
const ExerciseLayout& exercise_layout(Screen exercise);

}  // namespace tivora
