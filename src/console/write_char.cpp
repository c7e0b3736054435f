// The character writer: ordinary characters, the control codes it acts on, printer echo and
// redirected output.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "common/run_error.hpp"
#include "console/console.hpp"

namespace tivora {
namespace {

namespace code {
inline constexpr std::uint8_t bell = 7;
inline constexpr std::uint8_t tab = 9;
inline constexpr std::uint8_t line_feed = 10;
inline constexpr std::uint8_t home = 11;
inline constexpr std::uint8_t form_feed = 12;
inline constexpr std::uint8_t carriage_return = 13;
inline constexpr std::uint8_t cursor_right = 28;
inline constexpr std::uint8_t cursor_left = 29;
inline constexpr std::uint8_t cursor_up = 30;
inline constexpr std::uint8_t cursor_down = 31;
}  // namespace code

// The codes write_char acts on; every other code, 0 to 6, 8, 14 to 27, 127 and 255 included, is
// an ordinary character that shows its glyph.
constexpr bool is_control(std::uint8_t c) {
  return c == code::bell || (c >= code::tab && c <= code::carriage_return) ||
         (c >= code::cursor_right && c <= code::cursor_down);
}

// The column count of a redirected output after `c`: a tab goes on to the column after the next
// multiple of 8 (1..7 to 9, 8 to 17), the line codes back to 1; the count stops at 255.
std::uint8_t next_output_column(std::uint8_t column, std::uint8_t c) {
  if (c >= code::line_feed && c <= code::carriage_return) return 1;
  const int next = c == code::tab ? (column + 8) / 8 * 8 + 1 : column + 1;
  return static_cast<std::uint8_t>(std::min(next, 255));
}

constexpr bool is_column_code(std::uint8_t c) { return c >= code::tab && c <= code::carriage_return; }

// The top bit of each of the eight bytes at p that lies below 14, and maybe of later bytes too.
// Subtracting 14 from each byte sets the top bit of one below 14 that does not have it; a borrow
// that leaves a byte starts at such a byte.
std::uint64_t bytes_below_14(const char* p) {
  constexpr std::uint64_t ones = 0x0101010101010101;
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return (word - ones * 14) & ~word & (ones * 0x80);
}

// Where the first tab or line code (9 to 13) from `from` on stands, or the end: 32 and then eight
// bytes at a time past words without a byte below 14, the last word read to the end where it
// overlaps the one before.
std::size_t next_column_code(std::string_view text, std::size_t from) {
  const char* const p = text.data();
  const std::size_t size = text.size();
  std::size_t i = from;
  for (;;) {
    while (i + 32 <= size && (bytes_below_14(p + i) | bytes_below_14(p + i + 8) | bytes_below_14(p + i + 16) |
                              bytes_below_14(p + i + 24)) == 0)
      i += 32;
    while (i + 8 <= size && bytes_below_14(p + i) == 0) i += 8;
    if (i + 8 > size) {
      if (size - from >= 8 && bytes_below_14(p + size - 8) == 0) return size;
      for (; i < size; ++i) {
        if (is_column_code(static_cast<std::uint8_t>(p[i]))) return i;
      }
      return size;
    }
    for (const std::size_t end = i + 8; i < end; ++i) {
      if (is_column_code(static_cast<std::uint8_t>(p[i]))) return i;
    }
  }
}

constexpr std::size_t item_with_line_end = 256;  // the longest an item goes out with its line end

// The column count after `count` bytes that each add one.
std::uint8_t ordinary_bytes_column(std::uint8_t column, std::size_t count) {
  return static_cast<std::uint8_t>(std::min<std::size_t>(column + count, 255));
}

}  // namespace

void Console::write_char(std::uint8_t c, Where where) {
  begin_screen_operation();
  if (screen_.output_redirected) {
    write_redirected(c);
    return;
  }
  if (is_control(c)) {
    act_on_control(c);
    place_display_cursor(false);
    if (c == code::bell) sound_bell();
  } else {
    put_glyph(c);
  }
  if (screen_.printer_echo) {
    const char byte = static_cast<char>(c);
    echo_to_printer(c == code::carriage_return ? std::string_view("\r\n") : std::string_view(&byte, 1),
                    where);
  }
}

void Console::act_on_control(std::uint8_t c) {
  TextScreen& s = screen_;
  switch (c) {
    case code::tab: do { put_glyph(' ');
      } while ((s.cursor_column - 1) % 8 != 0);
      break;
    case code::line_feed:
    case code::carriage_return: new_line(); break;
    case code::home:
      s.cursor_row = TextScreen::scroll_top;
      s.cursor_column = 1;
      break;
    case code::form_feed: clear_screen(); break;
    case code::cursor_right:
      if (s.cursor_column < TextScreen::width) {
        ++s.cursor_column;
      } else if (s.cursor_row < TextScreen::scroll_bottom) {
        ++s.cursor_row;
        s.cursor_column = 1;
      }
      break;
    case code::cursor_left:
      if (s.cursor_column > 1) {
        --s.cursor_column;
      } else if (s.cursor_row != TextScreen::scroll_top && s.cursor_row != TextScreen::last_row) {
        --s.cursor_row;
        s.cursor_column = TextScreen::width;
      }
      break;
    case code::cursor_up:
      if (s.cursor_row != TextScreen::scroll_top && s.cursor_row != TextScreen::last_row) --s.cursor_row;
      break;
    case code::cursor_down:
      if (s.cursor_row < TextScreen::scroll_bottom) ++s.cursor_row;
      break;
    default:  // the bell changes nothing on the screen
      break;
  }
}

void Console::new_line() {
  begin_screen_operation();
  screen_.cursor_column = 1;
  if (screen_.cursor_row >= TextScreen::scroll_bottom) {
    scroll_region_up(screen_);
    screen_.cursor_row = TextScreen::scroll_bottom;
  } else {
    ++screen_.cursor_row;
  }
}

void Console::put_glyph(std::uint8_t c) {
  begin_screen_operation();
  if (screen_.cursor_column > TextScreen::width) new_line();
  screen_.at(screen_.cursor_row, screen_.cursor_column) = Cell{c, screen_.attribute};
  ++screen_.cursor_column;
}

// Standard output is not the console: the byte goes there, line ends as 13, 10, and no control
// code is acted on.
void Console::write_redirected(std::uint8_t c) {
  const char byte = static_cast<char>(c);
  const bool line_end = c == code::line_feed || c == code::carriage_return;
  output_->write(line_end ? std::string_view("\r\n") : std::string_view(&byte, 1));
  screen_.output_column = next_output_column(screen_.output_column, c);
}

// A run of bytes to a redirected output, as write_redirected of each gives them, and a line end
// after them when `line_end`: in one write between line ends. Only a tab and the line codes 10 to 13 do more
// to the column count than add one, so the ordinary bytes between them are counted together.
void Console::write_redirected_run(std::string_view text, bool line_end) {
  std::size_t i = next_column_code(text, 0);
  if (i == text.size() && line_end && text.size() <= item_with_line_end - 2) {
    // The common item: ordinary bytes and its line end, in one write.
    char bytes[item_with_line_end];
    std::memcpy(bytes, text.data(), text.size());
    std::memcpy(bytes + text.size(), "\r\n", 2);
    output_->write(std::string_view(bytes, text.size() + 2));
    screen_.output_column = 1;
    return;
  }
  std::size_t from = 0;  // the first byte not yet written nor counted
  for (; i < text.size(); i = next_column_code(text, from)) {
    const auto c = static_cast<std::uint8_t>(text[i]);
    screen_.output_column = next_output_column(ordinary_bytes_column(screen_.output_column, i - from), c);
    if (c == code::line_feed || c == code::carriage_return) {
      if (i > from) output_->write(text.substr(from, i - from));
      output_->write("\r\n");
    } else {
      output_->write(text.substr(from, i + 1 - from));  // a tab, 11 or 12 goes out as it is
    }
    from = i + 1;
  }
  screen_.output_column = ordinary_bytes_column(screen_.output_column, text.size() - from);
  if (from < text.size()) output_->write(text.substr(from));
  if (line_end) write_redirected(code::carriage_return);
}

void Console::sound_bell() {
  present();
  terminal_.bell();
}

void Console::echo_to_printer(std::string_view bytes, Where where) {
  if (!echo_batching_) {
    if (const auto failure = write_to_printer(bytes)) throw RunError(failure->number, where);
    return;
  }
  if (!echo_batch_written_) {  // the operation's first echo writes the bytes of them all
    echo_batch_written_ = true;
    if (const auto failure = write_to_printer(echo_batch_)) {
      echo_batch_error_ = failure->number;
      // A failed write stops before its last byte, whatever the printer says it took.
      echo_batch_taken_ = std::min(failure->bytes_taken, std::max<std::size_t>(echo_batch_.size(), 1) - 1);
    }
  }
  if (!echo_batch_error_) return;
  // This echo's bytes are in the failed write: the printer took them all, or it failed on one.
  if (bytes.size() > echo_batch_taken_) throw RunError(*echo_batch_error_, where);
  echo_batch_taken_ -= bytes.size();
}

std::optional<Console::PrinterFailure> Console::write_to_printer(std::string_view bytes) {
  if (printer_ == nullptr) return PrinterFailure{error::device_unavailable, 0};
  try {
    printer_->write(bytes);
  } catch (const WriteFailure& failure) {
    return PrinterFailure{failure.number(), failure.bytes_taken()};
  } catch (const RunError& failure) {
    return PrinterFailure{failure.number(), 0};
  }
  return std::nullopt;
}

}  // namespace tivora
