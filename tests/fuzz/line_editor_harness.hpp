#pragma once
// Runs the line editor over keys made from bytes and checks, after every key, that the editor's
// line and the screen agree. Header-only and free of any test framework, so that the property
// test and the fuzz target share it.
//
// Bytes: the first two choose the row (1..24) and column (1..81, 81 being a full row) where the
// first line begins; every further byte is one key (see key_of_byte). After Enter or a break the
// next line begins at another place.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/run_error.hpp"
#include "console/console.hpp"
#include "console/line_editor.hpp"

namespace tivora::line_editor_harness {

// Thrown when the editor waits for a key and the script has none left.
struct ScriptEnd {};

// Plays a script of keys; an empty entry is a pause in the typing, which only a waiting poll passes
// (a wait for ever passes them all, since only a key ends it).
class ScriptTerminal final : public Terminal {
 public:
  explicit ScriptTerminal(std::deque<std::optional<KeyEvent>> script) : script_(std::move(script)) {}

  void present(const TextScreen& screen) override {
    last_frame = screen;
    ++frames;
  }
  std::optional<KeyEvent> poll_key(std::chrono::milliseconds timeout) override {
    while (timeout == wait_forever && !script_.empty() && !script_.front()) script_.pop_front();
    if (!script_.empty() && script_.front()) {
      const KeyEvent key = *script_.front();
      script_.pop_front();
      return key;
    }
    if (timeout.count() == 0) return std::nullopt;
    if (script_.empty()) throw ScriptEnd{};
    script_.pop_front();
    return std::nullopt;
  }
  void bell() override { ++bells; }
  void discard_pending_keys() override {}

  TextScreen last_frame{};
  int frames = 0;
  int bells = 0;

 private:
  std::deque<std::optional<KeyEvent>> script_;
};

inline KeyEvent grey(std::uint8_t key, std::uint8_t modifiers = 0) {
  return {.code = 0xE0, .key = key, .grey = true, .modifiers = modifiers};
}
inline KeyEvent extended(std::uint8_t key, std::uint8_t modifiers = 0) {
  return {.code = 0, .key = key, .modifiers = modifiers};
}

// Keys without a character code, and a few named keys with one.
inline const std::vector<KeyEvent>& named_keys() {
  using namespace pc_key;
  static const std::vector<KeyEvent> keys = {
      grey(left),
      grey(right),
      grey(home),
      grey(end),
      grey(up),
      grey(down),
      grey(page_up),
      grey(page_down),
      grey(insert),
      grey(del),
      extended(left),
      extended(right),
      extended(home),
      extended(end),
      extended(insert),
      extended(del),
      grey(left, modifier::ctrl),
      grey(right, modifier::ctrl),
      grey(end, modifier::ctrl),
      grey(home, modifier::ctrl),
      grey(page_up, modifier::ctrl),
      grey(left, modifier::alt),
      grey(up, modifier::ctrl),
      extended(f1),
      extended(f12),
      extended(f1, modifier::shift),
      extended(f10, modifier::alt),
      extended(tab, modifier::shift),
      extended(digit_2, modifier::ctrl),
      extended(0x1E, modifier::alt),
      extended(digit_1, modifier::alt),
      extended(enter, modifier::alt),
      extended(keypad_5),
      extended(print_screen, modifier::ctrl),
      KeyEvent{.code = 13, .key = enter},
      KeyEvent{.code = 27, .key = escape},
      KeyEvent{.code = 8, .key = backspace},
      KeyEvent{.code = 9, .key = tab},
      KeyEvent{.code = 20, .key = 0x14, .modifiers = modifier::ctrl},
      KeyEvent{.code = 18, .key = 0x13, .modifiers = modifier::ctrl},
      KeyEvent{.code = 'a', .key = 0x1E, .release = true},
      KeyEvent{.code = 13, .key = enter, .grey = true},
      grey(insert),
      grey(left),
      grey(right),
      grey(del),
      grey(home),
      grey(end),
  };
  return keys;
}

// 0x00..0x5F: the characters 32..127; 0x60..0x7F: the codes 0..31 (code 0 with key 0 is what
// Ctrl+Break leaves); 0x80..0xAF: named keys; 0xB0..0xEF: the characters 176..239; 0xF0..0xFF: a
// pause in the typing.
inline std::optional<KeyEvent> key_of_byte(std::uint8_t byte) {
  if (byte < 0x60) return KeyEvent{.code = static_cast<std::uint8_t>(byte + 0x20)};
  if (byte < 0x80) return KeyEvent{.code = static_cast<std::uint8_t>(byte - 0x60)};
  if (byte < 0xB0) return named_keys()[static_cast<std::size_t>(byte - 0x80) % named_keys().size()];
  if (byte < 0xF0) return KeyEvent{.code = byte};
  return std::nullopt;
}

class Checker {
 public:
  Checker(Console& console, ScriptTerminal& terminal) : console_(console), terminal_(terminal) {}

  // The first broken invariant, or an empty string.
  std::string run(int row, int column) {
    place(row, column);
    try {
      for (;;) edit_one_line();
    } catch (const ScriptEnd&) {
    }
    return failure_;
  }

 private:
  static constexpr Cell marker{0xFA, 0x17};
  static constexpr int width = TextScreen::width;

  static int position_of(int row, int column) { return (row - 1) * width + column - 1; }
  int cursor_position() const { return position_of(screen().cursor_row, screen().cursor_column); }
  const TextScreen& screen() const { return console_.screen(); }

  bool fail(const std::string& what) {
    if (failure_.empty()) failure_ = "key " + std::to_string(keys_) + ": " + what;
    return false;
  }

  // Places the cursor at (row, column); column 81 is the end of a full row.
  void place(int row, int column) {
    console_.locate(row, std::min(column, width));
    if (column > width) console_.write_char('>');
  }

  void edit_one_line() {
    TextScreen& s = console_.screen();
    s.cells.fill(marker);
    // A line that would begin on a full row begins on the next one (scrolling at the bottom).
    const bool full_row = s.cursor_column > width;
    start_ = full_row ? position_of(std::min(s.cursor_row + 1, int{TextScreen::scroll_bottom}), 1)
                      : cursor_position();
    const int last_cell = start_ + static_cast<int>(LineBuffer::max_length);
    may_scroll_ = last_cell / width + 1 > TextScreen::scroll_bottom;
    longest_ = 0;
    LineEditor editor(console_, Where::current());
    for (;;) {
      if (!check(editor.line)) throw ScriptEnd{};
      const int frames = terminal_.frames;
      const KeyEvent key = next_key(editor);
      ++keys_;
      if (terminal_.frames != frames && !check_frame(editor.line)) throw ScriptEnd{};
      try {
        if (apply_edit_action(editor, edit_action_for(key), key.code) == KeyOutcome::accepted) {
          if (!check_accepted(editor.line)) throw ScriptEnd{};
          break;
        }
      } catch (const UserBreak&) {
        if (!check_break(editor.line)) throw ScriptEnd{};
        break;
      }
    }
    place(1 + keys_ * 7 % TextScreen::scroll_bottom, 1 + keys_ * 13 % (width + 1));
  }

  bool check(const LineBuffer& line) {
    if (line.length() > LineBuffer::max_length) return fail("longer than 255");
    if (line.cursor_index > line.length()) return fail("index past the end");
    if (line.type_ahead.size() > LineBuffer::type_ahead_size) return fail("type-ahead group above 16");
    const TextScreen& s = screen();
    if (s.cursor_column < 1 || s.cursor_column > width)
      return fail("cursor column " + std::to_string(s.cursor_column));
    if (s.cursor_row < 1 || s.cursor_row > TextScreen::scroll_bottom) return fail("cursor row");
    longest_ = std::max(longest_, line.length());
    // Where the line begins on the screen now: the cursor stands on the cell of cursor_index.
    const int begin = cursor_position() - static_cast<int>(line.cursor_index);
    if (begin < 0 || begin + static_cast<int>(longest_) > position_of(TextScreen::last_row, 1)) {
      return fail("the line does not fit between row 1 and row 24");
    }
    if (may_scroll_ ? (begin > start_ || (start_ - begin) % width != 0) : begin != start_) {
      return fail("the cursor does not stand on its index");
    }
    for (std::size_t i = 0; i < longest_; ++i) {
      const Cell cell = s.cells[static_cast<std::size_t>(begin) + i];
      const std::uint8_t expected = i < line.length() ? static_cast<std::uint8_t>(line.text[i]) : ' ';
      if (cell.code != expected)
        return fail("cell " + std::to_string(i) + " of the line differs from the text");
    }
    if (!may_scroll_) {
      const std::size_t end = std::min(static_cast<std::size_t>(start_) + LineBuffer::max_length + 1,
                                       static_cast<std::size_t>(position_of(TextScreen::last_row, 1)));
      for (std::size_t i = 0; i < static_cast<std::size_t>(position_of(TextScreen::last_row, 1)); ++i) {
        if ((i < static_cast<std::size_t>(start_) || i >= end) && !(s.cells[i] == marker)) {
          return fail("a cell outside the line was written");
        }
      }
    }
    return true;
  }

  // A wait showed the display cursor on the edit position in the shape of the mode, and hid it again.
  bool check_frame(const LineBuffer& line) {
    const TextScreen& frame = terminal_.last_frame;
    if (!frame.display.visible) return fail("the display cursor was hidden while waiting");
    if (frame.display.row != screen().cursor_row || frame.display.column != screen().cursor_column) {
      return fail("the display cursor was not at the edit position");
    }
    const CursorShape shape = line.insert_mode ? CursorShape::half_block : CursorShape::underline;
    if (frame.display.shape != shape) return fail("the cursor shape does not follow the mode");
    if (screen().display.visible) return fail("the display cursor stayed visible after the wait");
    return true;
  }

  bool check_accepted(const LineBuffer& line) {
    if (!line.type_ahead.empty()) return fail("Enter left characters in the group");
    return check(line);
  }

  bool check_break(const LineBuffer& line) {
    if (line.cursor_index != line.length()) return fail("the break did not go to the end of the line");
    const DisplayCursor& display = screen().display;
    if (display.row != screen().cursor_row || display.column != screen().cursor_column) {
      return fail("the break notice would not follow the line");
    }
    return check(line);
  }

  Console& console_;
  ScriptTerminal& terminal_;
  std::string failure_;
  int keys_ = 0;
  int start_ = 0;
  bool may_scroll_ = false;
  std::size_t longest_ = 0;
};

// Runs the editor over `bytes` and returns the first broken invariant, or an empty string.
inline std::string check_editing(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 2) return {};
  std::deque<std::optional<KeyEvent>> script;
  for (const std::uint8_t byte : bytes.subspan(2)) script.push_back(key_of_byte(byte));
  ScriptTerminal terminal(std::move(script));
  Console console(terminal);
  return Checker(console, terminal)
      .run(1 + bytes[0] % TextScreen::scroll_bottom, 1 + bytes[1] % (TextScreen::width + 1));
}

}  // namespace tivora::line_editor_harness
