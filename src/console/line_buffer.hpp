#pragma once
// The state of one edited line and the changes the editor's keys make to it. Pure: nothing here
// touches the screen; every change tells where the line must be drawn again.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tivora {

struct LineBuffer {
  static constexpr std::size_t max_length = 255;      // a line is a string with an 8-bit length
  static constexpr std::size_t type_ahead_size = 16;  // ordinary characters put in with one redraw

  std::string text;              // 0 to 255 bytes, code page 437
  std::size_t cursor_index = 0;  // 0 to length: the next typed character goes to text[cursor_index]
  bool insert_mode = false;      // a line starts in overwrite mode
  std::string type_ahead;        // ordinary characters read but not yet put into text

  std::size_t length() const { return text.size(); }
};

// A changed line: it is drawn again from `from`; it held `old_length` bytes before the change.
struct LineChange {
  std::size_t from = 0;
  std::size_t old_length = 0;
};

// Puts characters in at cursor_index, over the old ones in overwrite mode or pushing them right in
// insert mode, and moves cursor_index past them. Empty, with nothing changed, when the line would
// become longer than 255 bytes.
std::optional<LineChange> put_in(LineBuffer& line, std::string_view characters);

// Backspace: deletes the character before the cursor and moves left; at position 0 of a line that is
// not empty it deletes the character under the cursor instead. Empty on an empty line.
std::optional<LineChange> delete_before(LineBuffer& line);

// Del: deletes the character under the cursor; empty at the end of the line.
std::optional<LineChange> delete_under(LineBuffer& line);

// Ctrl+End: cuts the line at the cursor; empty when the cursor is at the end already.
std::optional<LineChange> delete_to_end(LineBuffer& line);

// Esc: empties the line and puts the cursor at its start; empty when the line was empty.
std::optional<LineChange> erase(LineBuffer& line);

// Word characters are 0-9, A-Z and a-z; every other byte separates words.
bool is_word_character(char c);

// The start of the word before `index`: left over separators, then over word characters.
std::size_t word_start_before(std::string_view text, std::size_t index);

// The start of the next word after `index`: right over word characters, then over separators,
// stopping at the end of the line.
std::size_t next_word_start(std::string_view text, std::size_t index);

// The blanks Tab types at `index`: up to the next multiple of 8, 1 to 8 of them.
std::size_t tab_blanks(std::size_t index);

}  // namespace tivora
