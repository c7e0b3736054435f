// Line input: a prompted line typed with the line editor and converted into numbers, asked for
// again until every field converts.

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "common/run_error.hpp"
#include "console/console.hpp"
#include "console/line_editor.hpp"
#include "numbers/parse_number.hpp"

namespace tivora {
namespace {

constexpr std::string_view redo_message = "Redo from start";
constexpr std::uint8_t line_end =
    13;  // write_char's new line, 13 10 on the printer and on a redirected output

// The numbers of a line of `count` fields separated by commas; empty when the line holds fewer or
// more fields or a field is not a number. Raises the conversion errors of parse_number.
std::optional<std::vector<double>> read_fields(std::string_view line, std::size_t count) {
  std::vector<double> values;
  std::size_t position = 0;
  for (std::size_t k = 1; k <= count; ++k) {
    const ParsedNumber field = parse_number(line, position);
    values.push_back(field.value);
    const int wanted = k < count ? ',' : ParsedNumber::end_of_line;
    if (field.next_char != wanted) return std::nullopt;
    position = field.next_position;
  }
  return values;
}

}  // namespace

std::string Console::edit_line(Where where) {
  LineEditor editor(*this, where);
  for (;;) {
    KeyOutcome outcome;
    if (input_ != nullptr) {
      const std::optional<std::uint8_t> byte = read_input_byte();
      if (!byte) end_of_input(editor);
      outcome = apply_edit_action(editor, edit_action_for_byte(*byte), *byte);
    } else {
      const KeyEvent key = next_key(editor);
      outcome = apply_edit_action(editor, edit_action_for(key), key.code);
    }
    if (outcome == KeyOutcome::accepted) return editor.line.text;
  }
}

void Console::input_line(std::string_view prompt, std::uint8_t flags, std::span<double* const> targets,
                         Where where) {
  const bool bad_target = std::find(targets.begin(), targets.end(), nullptr) != targets.end();
  if (targets.empty() || bad_target) throw RunError(error::illegal_function_call, where);
  for (;;) {
    write_text(prompt, where);
    if ((flags & input_flags::no_question_mark) == 0) write_text("? ", where);
    const std::string line = edit_line(where);
    if ((flags & input_flags::no_line_end) == 0) write_char(line_end, where);
    try {
      if (const std::optional<std::vector<double>> values = read_fields(line, targets.size())) {
        for (std::size_t k = 0; k < targets.size(); ++k) *targets[k] = (*values)[k];
        return;
      }
    } catch (const RunError& conversion_error) {
      write_char(line_end, where);
      write_text(conversion_error.message(), where);
    }
    write_char(line_end, where);
    write_text(redo_message, where);
    write_char(line_end, where);
  }
}

}  // namespace tivora
