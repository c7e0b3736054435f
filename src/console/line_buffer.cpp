/*
 * Edits the text and cursor of one line and finds the word and tab positions the line editor moves
 * by. Each edit takes the length before changing the text, so that the redraw can blank the cells
 * a shortened line leaves behind. A refused edit returns empty and leaves the line as it was.
 */
#include "console/line_buffer.hpp"

#include <algorithm>

namespace tivora {

std::optional<LineChange> put_in(LineBuffer& line, std::string_view characters) {
  const std::size_t at = line.cursor_index;
  const std::size_t old_length = line.length();
  // Overwriting can lengthen the line too: three characters at index 2 of a 3-byte line give
  // max(3, 5) = 5.
  const std::size_t new_length =
      line.insert_mode ? old_length + characters.size() : std::max(old_length, at + characters.size());
  if (new_length > LineBuffer::max_length) return std::nullopt;
  if (line.insert_mode) {
    line.text.insert(at, characters);
  } else {
    // Replaces bytes only up to the old end, here min(3, 1) = 1, and the rest extends the line.
    // Needs cursor_index <= length, or the subtraction wraps.
    line.text.replace(at, std::min(characters.size(), old_length - at), characters);
  }
  line.cursor_index = at + characters.size();
  return LineChange{at, old_length};
}

std::optional<LineChange> delete_before(LineBuffer& line) {
  if (line.text.empty()) return std::nullopt;
  const std::size_t old_length = line.length();
  if (line.cursor_index > 0) --line.cursor_index;
  line.text.erase(line.cursor_index, 1);
  return LineChange{line.cursor_index, old_length};
}

std::optional<LineChange> delete_under(LineBuffer& line) {
  if (line.cursor_index >= line.length()) return std::nullopt;
  const std::size_t old_length = line.length();
  line.text.erase(line.cursor_index, 1);
  return LineChange{line.cursor_index, old_length};
}

std::optional<LineChange> delete_to_end(LineBuffer& line) {
  if (line.cursor_index >= line.length()) return std::nullopt;
  const std::size_t old_length = line.length();
  line.text.resize(line.cursor_index);
  return LineChange{line.cursor_index, old_length};
}

std::optional<LineChange> erase(LineBuffer& line) {
  if (line.text.empty()) return std::nullopt;
  const std::size_t old_length = line.length();
  line.text.clear();
  line.cursor_index = 0;
  return LineChange{0, old_length};
}

bool is_word_character(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// From index 4 of "ab, cd" the first loop stops at 2, the second at 0.
std::size_t word_start_before(std::string_view text, std::size_t index) {
  while (index > 0 && !is_word_character(text[index - 1])) --index;
  while (index > 0 && is_word_character(text[index - 1])) --index;
  return index;
}

// From index 0 of "ab, cd" the loops stop at 2, then 4.
std::size_t next_word_start(std::string_view text, std::size_t index) {
  while (index < text.size() && is_word_character(text[index])) ++index;
  while (index < text.size() && !is_word_character(text[index])) ++index;
  return index;
}

// Index 5 gives 3; index 8, already on a stop, gives a full 8.
std::size_t tab_blanks(std::size_t index) { return 8 - index % 8; }

}  // namespace tivora
