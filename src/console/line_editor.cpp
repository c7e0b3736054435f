#include "console/line_editor.hpp"

#include <algorithm>
#include <string>

#include "common/run_error.hpp"

namespace tivora {
namespace {

// One cell back: one column left, or from column 1 to column 80 of the row above. Never scrolls.
void step_back(TextScreen& screen) {
  if (screen.cursor_column > 1) {
    --screen.cursor_column;
  } else if (screen.cursor_row > 1) {
    --screen.cursor_row;
    screen.cursor_column = TextScreen::width;
  }
}

std::uint8_t code_at(const LineBuffer& line, std::size_t position) {
  return position < line.length() ? static_cast<std::uint8_t>(line.text[position]) : ' ';
}

// Brings the screen cursor to a line position: back cell by cell, or forward by writing the cells
// passed again (blanks beyond the end of the text).
void move_screen_to(LineEditor& editor, std::size_t position) {
  TextScreen& screen = editor.console.screen();
  for (; editor.drawn > position; --editor.drawn) step_back(screen);
  for (; editor.drawn < position; ++editor.drawn)
    editor.console.put_glyph(code_at(editor.line, editor.drawn));
}

// A cursor left in column 81 would show on the full row: the cell of the edit position is written
// again on the next row (scrolling at the bottom of the scroll region) and the cursor steps back
// onto it.
void settle(LineEditor& editor) {
  TextScreen& screen = editor.console.screen();
  if (screen.cursor_column <= TextScreen::width) return;
  editor.console.put_glyph(code_at(editor.line, editor.drawn));
  step_back(screen);
}

void move_cursor(LineEditor& editor, std::size_t index) {
  editor.line.cursor_index = index;
  move_screen_to(editor, index);
}

// Draws a changed line again from the change on, blanks the cells it lost, and goes back to the
// edit position.
void redraw(LineEditor& editor, const std::optional<LineChange>& change) {
  if (!change) return;
  move_screen_to(editor, change->from);
  move_screen_to(editor, std::max(editor.line.length(), change->old_length));
  move_screen_to(editor, editor.line.cursor_index);
}

void put_characters_in(LineEditor& editor, std::string_view characters) {
  const std::optional<LineChange> change = put_in(editor.line, characters);
  if (!change) editor.console.sound_bell();
  redraw(editor, change);
}

// Enter: the rest of the line is written again and the cursor goes back to the edit position, from
// where the line end follows. For the printer and a redirected output the whole line is written once
// more with write_char: that is the only writing of the line that reaches them.
void accept(LineEditor& editor) {
  Console& console = editor.console;
  TextScreen& screen = console.screen();
  const std::uint8_t row = screen.cursor_row;
  const std::uint8_t column = screen.cursor_column;
  move_screen_to(editor, editor.line.length());
  if (screen.printer_echo || console.output_redirected()) {
    move_screen_to(editor, 0);
    console.write_text(editor.line.text, editor.where);
  }
  screen.cursor_row = row;
  screen.cursor_column = column;
  console.place_display_cursor(false);
}

// The break moves the edit position to the end of the line first, where the break notice follows.
[[noreturn]] void break_at_end(LineEditor& editor) {
  move_cursor(editor, editor.line.length());
  settle(editor);
  editor.console.place_display_cursor(false);
  throw UserBreak{};
}

}  // namespace

LineEditor::LineEditor(Console& console_, Where where_) : console(console_), where(where_) { settle(*this); }

void put_type_ahead_in(LineEditor& editor) {
  if (editor.line.type_ahead.empty()) return;
  put_characters_in(editor, editor.line.type_ahead);
  editor.line.type_ahead.clear();
  settle(editor);
}

KeyOutcome apply_edit_action(LineEditor& editor, EditAction action, std::uint8_t code) {
  LineBuffer& line = editor.line;
  if (action == EditAction::dropped) return KeyOutcome::editing;
  if (action == EditAction::ordinary) {
    if (line.type_ahead.size() == LineBuffer::type_ahead_size) put_type_ahead_in(editor);
    line.type_ahead.push_back(static_cast<char>(code));
    return KeyOutcome::editing;
  }
  put_type_ahead_in(editor);
  if (switches_insert_off(action)) line.insert_mode = false;
  switch (action) {
    case EditAction::enter: accept(editor); return KeyOutcome::accepted;
    case EditAction::left:
      if (line.cursor_index > 0) move_cursor(editor, line.cursor_index - 1);
      break;
    case EditAction::right:
      if (line.cursor_index < line.length()) {
        move_cursor(editor, line.cursor_index + 1);
      } else {
        line.type_ahead.push_back(' ');  // typed as an ordinary character
      }
      break;
    case EditAction::home: move_cursor(editor, 0); break;
    case EditAction::end: move_cursor(editor, line.length()); break;
    case EditAction::word_left: move_cursor(editor, word_start_before(line.text, line.cursor_index)); break;
    case EditAction::word_right: move_cursor(editor, next_word_start(line.text, line.cursor_index)); break;
    case EditAction::delete_to_end: redraw(editor, delete_to_end(line)); break;
    case EditAction::erase: redraw(editor, erase(line)); break;
    case EditAction::user_break: break_at_end(editor);
    case EditAction::backspace: redraw(editor, delete_before(line)); break;
    case EditAction::del: redraw(editor, delete_under(line)); break;
    case EditAction::tab: put_characters_in(editor, std::string(tab_blanks(line.cursor_index), ' ')); break;
    case EditAction::switch_insert: line.insert_mode = !line.insert_mode; break;
    case EditAction::switch_legend: editor.console.set_key_legend(!editor.console.screen().key_legend); break;
    case EditAction::bell: editor.console.sound_bell(); break;
    case EditAction::nothing:
    case EditAction::function_key:
    case EditAction::ordinary:
    case EditAction::dropped: break;
  }
  settle(editor);
  return KeyOutcome::editing;
}

KeyEvent next_key(LineEditor& editor) {
  Console& console = editor.console;
  Keyboard& keyboard = console.keyboard();
  for (;;) {
    keyboard.pump(std::chrono::milliseconds{0});
    if (!keyboard.key_waiting()) {
      put_type_ahead_in(editor);
      TextScreen& screen = console.screen();
      screen.display.shape = editor.line.insert_mode ? CursorShape::half_block : CursorShape::underline;
      console.place_display_cursor(true);
      console.present();
      while (!keyboard.key_waiting()) {
        console.check_break();
        keyboard.pump(wait_forever);
      }
      screen.display.visible = false;
    }
    if (const std::optional<KeyEvent> key = keyboard.take()) return *key;
  }
}

void end_of_input(LineEditor& editor) {
  put_type_ahead_in(editor);
  move_cursor(editor, editor.line.length());
  settle(editor);
  editor.console.place_display_cursor(false);
  throw RunError(error::input_past_end, editor.where);
}

}  // namespace tivora
