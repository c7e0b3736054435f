#include "vt/renderer.hpp"

#include <algorithm>
#include <cstring>

#include "vt/control_sequence.hpp"
#include "vt/draw_changes.hpp"
#include "vt/screen_view.hpp"
#include "vt/scroll_detection.hpp"

namespace tivora {
namespace {

constexpr int width = TextScreen::width;

// A frame whose changed cells lie a row or more apart in reading order, or that is longer than
// this, is wrapped in synchronized output so that the terminal shows it whole; a frame of a few
// bytes (a typed digit, a cursor move, a typed line that continues on the next row) goes without
// the 16 bytes of the wrap.
constexpr std::size_t largest_plain_frame = 128;
constexpr std::string_view begin_sync = "\x1b[?2026h";
constexpr std::string_view end_sync = "\x1b[?2026l";

// With this many changed cells, clearing the terminal and drawing the screen anew may be shorter
// than changing the cells one by one; both are tried.
constexpr int changes_worth_a_clear = 160;

constexpr std::string_view hide_cursor = "\x1b[?25l";
constexpr std::string_view show_cursor = "\x1b[?25h";

// The shapes by CursorShape: the terminal's own, a blinking underline, a blinking block for the
// lower-half block (DECSCUSR has none). The Linux console has the PC's shapes: 0 default,
// 2 underline, 4 lower half.
constexpr std::string_view decscusr_shapes[] = {"\x1b[0 q", "\x1b[3 q", "\x1b[1 q"};
constexpr std::string_view linux_shapes[] = {"\x1b[?0c", "\x1b[?2c", "\x1b[?4c"};

constexpr std::string_view leave =
    "\x1b[?2026l\x1b[0m\x1b"
    "7\x1b[r\x1b"
    "8\x1b[0 q\x1b[?25h";
constexpr std::string_view leave_linux =
    "\x1b[?2026l\x1b[0m\x1b"
    "7\x1b[r\x1b"
    "8\x1b[?0c\x1b[?25h";
// The same with the ASCII character set selected, which the line-drawing glyphs switch away from.
constexpr std::string_view leave_ascii =
    "\x1b[?2026l\x1b[0m\x1b(B\x1b"
    "7\x1b[r\x1b"
    "8\x1b[0 q\x1b[?25h";
constexpr std::string_view leave_linux_ascii =
    "\x1b[?2026l\x1b[0m\x1b(B\x1b"
    "7\x1b[r\x1b"
    "8\x1b[?0c\x1b[?25h";

// The changed cells: how many, and the first and last of them in reading order (-1 when none).
struct Changes {
  int cells = 0;
  int first = -1;
  int last = -1;

  // Changes less than a row apart are one stretch of text, such as a typed line that continues
  // on the next row, drawn by a short frame; changes farther apart may be parts of a picture
  // that must appear together.
  bool could_tear() const { return last - first >= width; }
};

// Most frames change a few cells: four equal cells are passed over at once.
Changes count_changes(const CellGrid& shown, const CellGrid& wanted) {
  static_assert(sizeof(Cell) == 2 && std::tuple_size_v<CellGrid> % 4 == 0);
  Changes changes;
  for (int index = 0; index < static_cast<int>(wanted.size()); ++index) {
    const auto at = static_cast<std::size_t>(index);
    if (index % 4 == 0 && std::memcmp(&shown[at], &wanted[at], 4 * sizeof(Cell)) == 0) {
      index += 3;
      continue;
    }
    if (looks_same(shown[at], wanted[at])) continue;
    ++changes.cells;
    if (changes.first < 0) changes.first = index;
    changes.last = index;
  }
  return changes;
}

}  // namespace

Renderer::Renderer(ColorMode mode, bool linux_console, TextEncoding encoding)
    : pens_(mode), glyphs_(encoding), linux_console_(linux_console) {}

void Renderer::forget() { shown_ = ShownTerminal{}; }

void Renderer::set_terminal_rows(int rows) {
  const int area_rows = rows == short_terminal_rows ? short_terminal_rows : TextScreen::last_row;
  if (area_rows == rows_) return;
  rows_ = area_rows;
  forget();
}

std::string_view Renderer::leave_sequence(bool linux_console, TextEncoding encoding) {
  if (encoding == TextEncoding::ascii) return linux_console ? leave_linux_ascii : leave_ascii;
  return linux_console ? leave_linux : leave;
}

void Renderer::draw_scrolled(ShownTerminal& shown, const CellGrid& wanted, int changed_cells,
                             int next_attribute, std::string& out) const {
  // The search for a moved band is left out where no scroll could pay.
  const ScrollGuess scroll =
      scroll_could_pay(changed_cells) ? detect_scroll(shown.cells, wanted, rows_) : ScrollGuess{};
  if (scroll.rows > 0) {
    const ScrollRegion region =
        scroll.bottom == TextScreen::last_row ? ScrollRegion::rows_1_25 : ScrollRegion::rows_1_24;
    if (shown.region != region) {
      // DECSTBM, which also puts the cursor home.
      out += region == ScrollRegion::rows_1_25 ? "\x1b[;25r" : "\x1b[;24r";
      shown.region = region;
      shown.cursor = {1, 1};
    }
    // The rows brought in take the current background.
    pens_.change(shown.pen, static_cast<Attribute>(scroll.fill_background << 4), true, out);
    if (linux_console_) {
      // Line feeds at the bottom margin.
      move_cursor(shown, shown.cells, glyphs_, scroll.bottom, 1, out);
      out.append(static_cast<std::size_t>(scroll.rows), '\n');
    } else {
      append_csi(scroll.rows, 'S', out);  // SU
    }
    apply_scroll(shown.cells, scroll);
  }
  draw_changes(shown, wanted, pens_, glyphs_, next_attribute, out);
}

void Renderer::draw_cleared(ShownTerminal& shown, const CellGrid& wanted, int next_attribute,
                            std::string& out) const {
  // The whole terminal, not only the area, is cleared in black, so that nothing that was drawn
  // before (in a larger window, before a resize) stays around it.
  if (shown.cells_known) {
    pens_.change(shown.pen, 0, true, out);
  } else {
    pens_.reset(shown.pen, 0, out);
  }
  if (shown.region == ScrollRegion::unknown) {
    out += "\x1b[r";  // DECSTBM to the whole screen; the cursor goes home
    shown.region = ScrollRegion::whole;
    shown.cursor = {1, 1};
  }
  out += "\x1b[2J";
  shown.cells.fill(Cell{' ', 0x07});
  shown.cells_known = true;
  draw_changes(shown, wanted, pens_, glyphs_, next_attribute, out);
}

void Renderer::place_cursor(const TextScreen& screen, std::string& out) {
  const DisplayCursor& display = screen.display;
  if (!display.visible) return;
  const int row = std::clamp<int>(display.row, 1, rows_);
  const int column = std::clamp<int>(display.column, 1, width);  // column 81 shows in column 80
  move_cursor(shown_, screen.cells, glyphs_, row, column, out);
  const auto shape = static_cast<std::int8_t>(std::min(static_cast<int>(display.shape), 2));
  if (shown_.shape != shape) {
    const auto index = static_cast<std::size_t>(shape);
    out += linux_console_ ? linux_shapes[index] : decscusr_shapes[index];
    shown_.shape = shape;
  }
  if (shown_.visible != 1) {
    out += show_cursor;
    shown_.visible = 1;
  }
}

void Renderer::draw_cells(const CellGrid& wanted, int changed_cells, int next_attribute, std::string& out) {
  if (changed_cells < changes_worth_a_clear) {
    draw_scrolled(shown_, wanted, changed_cells, next_attribute, out);
    return;
  }
  const std::size_t start = out.size();
  ShownTerminal scrolled = shown_;
  draw_scrolled(scrolled, wanted, changed_cells, next_attribute, out);
  ShownTerminal cleared = shown_;
  other_.clear();
  draw_cleared(cleared, wanted, next_attribute, other_);
  if (other_.size() < out.size() - start) {
    out.replace(start, std::string::npos, other_);
    shown_ = cleared;
    return;
  }
  shown_ = scrolled;
}

void Renderer::render(const TextScreen& screen, std::string& out) {
  if (rows_ == TextScreen::last_row) {
    render_area(screen, out);
    return;
  }
  // The rows in view take rows 1 to 24; the area's row 25, blank, is never drawn.
  make_view(screen, first_shown_row(screen), view_);
  render_area(view_, out);
}

void Renderer::render_area(const TextScreen& screen, std::string& out) {
  frame_.clear();
  if (!screen.display.visible && shown_.visible != 0) {
    frame_ += hide_cursor;
    shown_.visible = 0;
  }
  // While the display cursor shows, the program is about to write (typed text, in the screen's
  // attribute): the frame ends in that colour when it can.
  const int next_attribute = screen.display.visible ? screen.attribute : -1;
  bool tears = true;
  if (!shown_.cells_known) {
    draw_cleared(shown_, screen.cells, next_attribute, frame_);
  } else {
    const Changes changes = count_changes(shown_.cells, screen.cells);
    tears = changes.could_tear();
    if (changes.cells > 0) draw_cells(screen.cells, changes.cells, next_attribute, frame_);
  }
  place_cursor(screen, frame_);
  if (frame_.empty()) return;
  if (tears || frame_.size() > largest_plain_frame) {
    out += begin_sync;
    out += frame_;
    out += end_sync;
  } else {
    out += frame_;
  }
}

}  // namespace tivora
