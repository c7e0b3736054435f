#pragma once
// The line editor: one line typed and edited on the screen from the cursor onward, in insert or
// overwrite mode. The line is drawn with the screen-only glyph writer; only the second writing of
// the accepted line goes through write_char, and so to the printer or a redirected output.

#include <cstddef>
#include <cstdint>

#include "console/console.hpp"
#include "console/edit_action.hpp"
#include "console/line_buffer.hpp"

namespace tivora {

struct LineEditor {
  // Begins a line at the cursor; a full row (column 81) makes it begin on the next row.
  LineEditor(Console& console, Where where);

  Console& console;
  Where where;  // the caller's place, named by the errors of the line input
  LineBuffer line;
  std::size_t drawn = 0;  // the line position the screen cursor stands on
};

enum class KeyOutcome : std::uint8_t { editing, accepted };

// Performs the action of one key (`code` is its character code, which an ordinary character puts
// in). Ordinary characters gather in the type-ahead group, which is put in first when it is full
// and before any other action. Enter accepts the line. The break keys raise UserBreak.
KeyOutcome apply_edit_action(LineEditor& editor, EditAction action, std::uint8_t code);

// The next key from the keyboard. When none is waiting, the type-ahead group goes in and the editor
// waits: the display cursor shows at the edit position in the shape of the mode, and it is hidden
// again before the key is returned. The wait sleeps until an event comes, and the break check runs
// before it and after each event that brings no key: the break, pause and printer-echo keys are
// events themselves, and so is a break from outside.
KeyEvent next_key(LineEditor& editor);

// Puts the type-ahead group into the line, or sounds the bell when the line would grow too long.
void put_type_ahead_in(LineEditor& editor);

// The end of a redirected input: the edit position goes to the end of the line and RunError 62,
// "Input past end of file", is raised.
[[noreturn]] void end_of_input(LineEditor& editor);

}  // namespace tivora
