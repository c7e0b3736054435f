// The seven exercises as data. Each formula is called from its own exercise's line, and each step
// is made on a line of its own, so an error in different steps or exercises reports different
// places, and the same error always the same one.

#include <array>

#include "numbers/formulas.hpp"
#include "tutor/exercise_layout.hpp"

namespace tivora {
namespace {

using S = TutorState;

// The second prompt of the two-number exercises; their first prompt is padded on the left to the
// same length, so that both "? " marks and both typing positions line up.
constexpr Position second_prompt{9, 10};
constexpr Position two_number_result{13, 15};
constexpr Position two_number_question{16, 10};

// Each item and step below stands on a line of its own, since that line is the place its errors
// name; the formatter would join them, so it leaves these tables as they are written.
// clang-format off

// The result lines, item by item, one item to a line of its own; the last item ends the line.
constexpr std::array result_a{
    field_item(&S::Fahrenheit),
    text_item("F"),
    text_item("="),
    field_item(&S::Celsius),
    text_item("C"),
};
constexpr std::array result_b{
    text_item("The Square of"),
    field_item(&S::OperandX),
    text_item("="),
    formula_item(),
};
constexpr std::array result_c{
    text_item("The Cube of"),
    field_item(&S::OperandX),
    text_item("="),
    formula_item(),
};
constexpr std::array result_d{
    text_item("The sum of"),
    field_item(&S::OperandX),
    text_item("+"),
    field_item(&S::OperandY),
    text_item("="),
    formula_item(),
};
constexpr std::array result_e{
    text_item("The difference of"),
    field_item(&S::OperandX),
    text_item("-"),
    field_item(&S::OperandY),
    text_item("="),
    formula_item(),
};
constexpr std::array result_f{
    text_item("The answer is"),
    field_item(&S::OperandX),
    text_item("X"),
    field_item(&S::OperandY),
    text_item("="),
    formula_item(),
};
constexpr std::array result_g{
    text_item("The answer is"),
    field_item(&S::OperandX),
    text_item("Divided by"),
    field_item(&S::OperandY),
    text_item("="),
    formula_item(),
};

// Every step stands on a line of its own, which is the address its errors name.
constexpr std::array<ExerciseLayout, 7> layouts = {{
    // A: Fahrenheit to Celsius, computed before the result line and kept in Celsius.
    {
        .first = {at(10, 20),
                  written("Enter a Fahrenheit temperature "), &S::Fahrenheit},
        .formula = [](const S& s) { return fahrenheit_to_celsius(s.Fahrenheit); },
        .stored_result = &S::Celsius,
        .result = at(13, 20),
        .items = result_a,
        .line_end_after_result = extra_line_end(),
        .question = {at(16, 15),
                     written("Would you like to try another temperature? (Y/N) "),
                     echo_in(64), &S::AnswerA},
    },
    // B: the square.
    {
        .first = {at(8, 15),
                  written("Enter the number you want Squared"), &S::OperandX},
        .formula = [](const S& s) { return square(s.OperandX); },
        .result = at(10, 15),
        .items = result_b,
        .question = {at(13, 10),
                     written("Would you like to Square another number (Y/N) "),
                     echo_in(56), &S::AnswerB},
        .line_end_after_answer = extra_line_end(),
    },
    // C: the cube, multiplied left to right.
    {
        .first = {at(8, 15),
                  written("Enter the number you want Cubed"), &S::OperandX},
        .formula = [](const S& s) { return cube(s.OperandX); },
        .result = at(10, 15),
        .items = result_c,
        .question = {at(13, 10),
                     written("Would you like to Cube another number (Y/N) "),
                     echo_in(54), &S::AnswerC},
    },
    // D: addition.
    {
        .first = {at(8, 10),
                  written(" Enter the first number of your addition problem"), &S::OperandX},
        .second = NumberPrompt{at(second_prompt),
                               written("Enter the second number of your addition problem"), &S::OperandY},
        .formula = [](const S& s) { return sum(s.OperandX, s.OperandY); },
        .result = at(two_number_result),
        .items = result_d,
        .question = {at(two_number_question),
                     written("Would you like to try another Addition problem (Y/N)"),
                     echo_in(62), &S::AnswerD},
    },
    // E: subtraction.
    {
        .first = {at(8, 10),
                  written("   Enter the number you want to subtract from"), &S::OperandX},
        .second = NumberPrompt{at(second_prompt),
                               written("Enter the you want to subtract from the above"), &S::OperandY},
        .formula = [](const S& s) { return difference(s.OperandX, s.OperandY); },
        .result = at(two_number_result),
        .items = result_e,
        .question = {at(two_number_question),
                     written("Would you like to try another Subtraction problem (Y/N)"),
                     echo_in(65), &S::AnswerE},
    },
    // F: multiplication.
    {
        .first = {at(8, 10),
                  written("      Enter the number you want to multiply"), &S::OperandX},
        .second = NumberPrompt{at(second_prompt),
                               written("Enter the number you want to multiply it by"), &S::OperandY},
        .formula = [](const S& s) { return product(s.OperandX, s.OperandY); },
        .result = at(two_number_result),
        .items = result_f,
        .question = {at(two_number_question),
                     written("Would you like to Multiply another number (Y/N)"),
                     echo_in(57), &S::AnswerF},
    },
    // G: division.
    {
        .first = {at(8, 10),
                  written("    Enter the number you want to divide"), &S::OperandX},
        .second = NumberPrompt{at(second_prompt),
                               written("Enter the number to divide the first by"), &S::OperandY},
        .formula = [](const S& s) { return quotient(s.OperandX, s.OperandY); },
        .result = at(two_number_result),
        .items = result_g,
        .question = {at(two_number_question),
                     written("Would you like to Divide another number (Y/N)"),
                     echo_in(55), &S::AnswerG},
    },
}};
// clang-format on

constexpr bool layouts_are_consistent() {
  for (const ExerciseLayout& layout : layouts) {
    // The echo lands right after the question's last character.
    const ContinueQuestion& question = layout.question;
    if (question.echo.column != question.place.column + static_cast<int>(question.question.text.size())) {
      return false;
    }
    // Both prompts of a two-number exercise end in the same column.
    if (layout.second && layout.second->prompt.text.size() != layout.first.prompt.text.size()) return false;
    // A result line has items, the last of which ends it.
    if (layout.items.empty()) return false;
    // Exactly one of X6 and the formula item computes the value.
    bool computed_in_line = false;
    for (const ResultItem& item : layout.items) computed_in_line |= item.kind == ResultItem::Kind::formula;
    if (computed_in_line == (layout.stored_result != nullptr)) return false;
  }
  return true;
}
static_assert(layouts_are_consistent());

}  // namespace

const ExerciseLayout& exercise_layout(Screen exercise) {
  return layouts[static_cast<std::size_t>(exercise) - static_cast<std::size_t>(Screen::exercise_a)];
}

}  // namespace tivora
