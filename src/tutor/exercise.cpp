#include "tutor/exercise.hpp"

#include <cstddef>
#include <optional>
#include <span>

#include "tutor/exercise_layout.hpp"
#include "tutor/palette.hpp"
#include "tutor/step.hpp"
#include "tutor/title_block.hpp"

namespace tivora {
namespace {

using namespace palette;

// The step of a layout's place: locate there, then the colour on black. Its errors name the line
// of the layout that gives the place.
Step place_step(const Place& at, int foreground) {
  return place_step(at.row, at.column, foreground, black, at.where);
}

// Steps X9 and Q6, which only some exercises have: the print_text of the empty string.
void run_extra_line_end(Console& console, const std::optional<Where>& step) {
  if (step) run_step(console, print_step("", LineEnd::ends, *step));
}

// The prompt, its "? " and the typed number in green.
void ask_number(Console& console, TutorState& state, const NumberPrompt& prompt) {
  run_step(console, place_step(prompt.place, green));
  console.check_break();
  double* const target = &(state.*prompt.field);
  console.input_line(prompt.prompt.text, 0, std::span(&target, 1), prompt.prompt.where);
}

// The items one after the other, each by the fit rule; the last one ends the line. The formula is
// computed right before its item, so that a fault leaves the line cut after what stands before it.
void write_result_line(Console& console, const TutorState& state, const ExerciseLayout& layout) {
  for (std::size_t i = 0; i < layout.items.size(); ++i) {
    const ResultItem& item = layout.items[i];
    const bool end_line = i + 1 == layout.items.size();
    switch (item.kind) {
      case ResultItem::Kind::text: console.print_text(item.text, end_line, item.where); break;
      case ResultItem::Kind::number: console.print_number(state.*item.field, end_line, item.where); break;
      case ResultItem::Kind::formula:
        console.print_number(layout.formula(state), end_line, item.where);
        break;
    }
  }
}

}  // namespace

Screen run_exercise(Console& console, TutorState& state, Screen exercise) {
  const ExerciseLayout& layout = exercise_layout(exercise);
  /* X1     */ run_step(console, clear_step());
  /* T1, T2 */ draw_title_block(console);
  /* X2, X3 */ ask_number(console, state, layout.first);
  /* X4, X5 */ if (layout.second)
    ask_number(console, state, *layout.second);
  // X6: exercise A's value, computed before anything of its result line is written.
  if (layout.stored_result != nullptr) {
    console.check_break();
    state.*layout.stored_result = layout.formula(state);
  }
  /* X7     */ run_step(console, place_step(layout.result, light_grey));
  /* X8     */ console.check_break();
  write_result_line(console, state, layout);
  /* X9     */ run_extra_line_end(console, layout.line_end_after_result);

  // The continuation question, asked until the answer is Y or N in either case.
  const ContinueQuestion& question = layout.question;
  std::string& answer = state.*question.answer;
  for (;;) {
    /* Q1 */ run_step(console, place_step(question.place, light_blue));
    /* Q2 */ run_step(console, print_step(question.question.text, LineEnd::stays, question.question.where));
    /* Q3 */ console.check_break();
    answer = console.read_key();
    /* Q4 */ console.check_break();
    console.print_text(answer, true, question.echo.where);  // the key exactly as read
    /* Q5 */ console.check_break();
    answer = to_upper(answer);
    /* Q6 */ run_extra_line_end(console, layout.line_end_after_answer);
    /* Q7 */ console.check_break();
    if (string_equal(answer, "Y")) return exercise;
    /* Q8 */ console.check_break();
    if (string_equal(answer, "N")) return Screen::main_menu;
    /* Q9 */ console.check_break();
  }
}

}  // namespace tivora
