#include "support/vterm_screen.hpp"

#include <vterm.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <stdexcept>

#include "pc/code_page_437.hpp"

namespace tivora {
namespace {

// The default test must come first: libvterm marks a default colour with a flag beside its indexed
// or RGB type, so the later tests alone would report it as an ordinary colour.
VtColor color_of(const VTermColor& color, bool background) {
  if (background ? VTERM_COLOR_IS_DEFAULT_BG(&color) : VTERM_COLOR_IS_DEFAULT_FG(&color)) return {};
  if (VTERM_COLOR_IS_INDEXED(&color)) return indexed_color(color.indexed.idx);
  return rgb_color(color.rgb.red, color.rgb.green, color.rgb.blue);
}

// Each continuation byte carries six bits, the lead byte the rest. U+2500 takes the three-byte
// branch: 0x2500 >> 12 is 2, giving E2, then 94 and 80.
void append_utf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

// The RGB parts stay 0 because the defaulted == compares all fields, whatever the kind; rgb_color
// leaves index 0 for the same reason.
VtColor indexed_color(int index) {
  return {VtColor::Kind::indexed, static_cast<std::uint8_t>(index), 0, 0, 0};
}

VtColor rgb_color(int red, int green, int blue) {
  return {VtColor::Kind::rgb, 0, static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green),
          static_cast<std::uint8_t>(blue)};
}

std::string describe(const VtColor& color) {
  switch (color.kind) {
    case VtColor::Kind::default_colour: return "default";
    case VtColor::Kind::indexed: return "index " + std::to_string(color.index);
    case VtColor::Kind::rgb:
      return "rgb " + std::to_string(color.red) + "," + std::to_string(color.green) + "," +
             std::to_string(color.blue);
  }
  return "?";
}

VtermScreen::VtermScreen(int rows, int columns)
    : vt_(vterm_new(rows, columns)), rows_(rows), bottom_margin_(rows) {
  if (vt_ == nullptr) throw std::runtime_error("vterm_new failed");
  vterm_set_utf8(vt_, 1);
  screen_ = vterm_obtain_screen(vt_);
  static const VTermScreenCallbacks callbacks = [] {
    VTermScreenCallbacks c{};
    c.settermprop = [](VTermProp prop, VTermValue* value, void* self) {
      return on_property(static_cast<int>(prop), value, self);
    };
    c.bell = &VtermScreen::on_bell;
    return c;
  }();
  vterm_screen_set_callbacks(screen_, &callbacks, this);
  vterm_screen_reset(screen_, 1);
}

// Frees screen_ as well, which belongs to vt_.
VtermScreen::~VtermScreen() { vterm_free(vt_); }

void VtermScreen::resize(int rows, int columns) {
  vterm_set_size(vt_, rows, columns);
  vterm_screen_flush_damage(screen_);
  rows_ = rows;
  top_margin_ = 1;
  bottom_margin_ = rows;
}

int VtermScreen::on_property(int property, void* value, void* self) {
  auto& screen = *static_cast<VtermScreen*>(self);
  const auto& v = *static_cast<VTermValue*>(value);
  // VTermValue is a union, so the property decides which member may be read: boolean for
  // visibility and blinking, number for the shape.
  switch (static_cast<VTermProp>(property)) {
    case VTERM_PROP_CURSORVISIBLE: screen.cursor_visible_ = v.boolean; break;
    case VTERM_PROP_CURSORBLINK: screen.cursor_blinks_ = v.boolean; break;
    case VTERM_PROP_CURSORSHAPE:
      screen.cursor_shape_ = v.number == VTERM_PROP_CURSORSHAPE_UNDERLINE  ? VtCursorShape::underline
                             : v.number == VTERM_PROP_CURSORSHAPE_BAR_LEFT ? VtCursorShape::bar
                                                                           : VtCursorShape::block;
      break;
    default: break;
  }
  // Nonzero accepts the change; libvterm does not store a property whose callback returns 0.
  return 1;
}

int VtermScreen::on_bell(void* self) {
  ++static_cast<VtermScreen*>(self)->bells_;
  return 1;
}

// Control sequences ("CSI ... final") are held until complete, so that a relative move can be
// cut at the margins before the emulator sees it; every other byte goes on as it comes.
void VtermScreen::feed(std::string_view bytes) {
  std::size_t plain = 0;  // the start of the bytes not yet passed on
  const auto pass = [&](std::size_t end) {
    if (end > plain) vterm_input_write(vt_, bytes.data() + plain, end - plain);
    plain = end;
  };
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    const char byte = bytes[at];
    if (sequence_.empty()) {
      if (byte != '\x1b') continue;
      pass(at);
      sequence_.assign(1, byte);
      plain = at + 1;
      continue;
    }
    sequence_ += byte;
    plain = at + 1;
    if (sequence_.size() == 2) {
      if (byte == '[') continue;
      if (byte == 'c') {  // RIS
        top_margin_ = 1;
        bottom_margin_ = rows_;
      }
      vterm_input_write(vt_, sequence_.data(), sequence_.size());
      sequence_.clear();
      continue;
    }
    const auto final_byte = static_cast<unsigned char>(byte);
    if (final_byte >= 0x40 && final_byte <= 0x7E) {
      take_sequence(sequence_);
      sequence_.clear();
    }
  }
  pass(bytes.size());
  vterm_screen_flush_damage(screen_);
}

void VtermScreen::take_sequence(std::string_view sequence) {
  watch_styles(sequence);
  const std::string_view body = sequence.substr(2, sequence.size() - 3);
  const char final_byte = sequence.back();
  if (body.find_first_not_of("0123456789;") == std::string_view::npos) {
    keep_margins(body, final_byte);
  } else {
    vterm_input_write(vt_, sequence.data(), sequence.size());
  }
}

// DECSTBM sets the margins (libvterm's way: the bottom clipped to the screen, an empty region
// the whole screen); CUU, CUD, CNL, CPL and VPR stop at them.
void VtermScreen::keep_margins(std::string_view parameters, char final_byte) {
  const std::string sequence = "\x1b[" + std::string(parameters) + final_byte;
  std::array<int, 2> values{0, 0};
  std::size_t field = 0;
  for (const char c : parameters) {
    if (c == ';') {
      if (++field >= values.size()) break;
    } else {
      values[field] = std::min(values[field] * 10 + (c - '0'), 10000);
    }
  }
  const int count = std::max(values[0], 1);
  if (final_byte == 'r') {
    top_margin_ = std::max(values[0], 1);
    bottom_margin_ = values[1] == 0 ? rows_ : std::min(values[1], rows_);
    if (bottom_margin_ <= top_margin_) {
      top_margin_ = 1;
      bottom_margin_ = rows_;
    }
  }
  const int row = cursor_row();
  int target = 0;
  switch (final_byte) {
    case 'A':
    case 'F': target = std::max(row - count, row >= top_margin_ ? top_margin_ : 1); break;
    case 'B':
    case 'E':
    case 'e': target = std::min(row + count, row <= bottom_margin_ ? bottom_margin_ : rows_); break;
    default: break;
  }
  if (target == 0 || std::abs(target - row) == count) {
    vterm_input_write(vt_, sequence.data(), sequence.size());
    return;
  }
  // The same move, cut: VPA to the row reached (with CR for CNL and CPL).
  std::string cut = "\x1b[" + std::to_string(target) + "d";
  if (final_byte == 'E' || final_byte == 'F') cut += '\r';
  vterm_input_write(vt_, cut.data(), cut.size());
}

// Sees the cursor-style requests.
void VtermScreen::watch_styles(std::string_view sequence) {
  const std::string_view body = sequence.substr(2);
  const auto number = [](std::string_view digits) {
    int n = 0;
    for (const char d : digits) {
      if (d < '0' || d > '9') return -1;
      n = n * 10 + (d - '0');
    }
    return n;
  };
  if (body.size() >= 2 && body.substr(body.size() - 2) == " q") {
    cursor_style_ = number(body.substr(0, body.size() - 2));
  } else if (body.size() >= 2 && body.front() == '?' && body.back() == 'c') {
    linux_cursor_style_ = number(body.substr(1, body.size() - 2));
  }
}

// Row and column must lie inside the terminal, as the result of vterm_screen_get_cell is not
// looked at. Only the first code point of a cell is kept, so combining marks do not show.
VtCell VtermScreen::cell(int row, int column) const {
  VTermScreenCell c;
  vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &c);
  VtCell cell;
  cell.glyph = c.chars[0] == 0 ? U' ' : static_cast<char32_t>(c.chars[0]);
  cell.foreground = color_of(c.fg, false);
  cell.background = color_of(c.bg, true);
  cell.blink = c.attrs.blink != 0;
  cell.bold = c.attrs.bold != 0;
  cell.underline = c.attrs.underline != 0;
  cell.reverse = c.attrs.reverse != 0;
  return cell;
}

// Appends one glyph per column, so a byte offset equals column - 1 only while the row is ASCII.
std::string VtermScreen::row_text(int row) const {
  int rows = 0;
  int columns = 0;
  vterm_get_size(vt_, &rows, &columns);
  std::string text;
  for (int column = 1; column <= columns; ++column) append_utf8(cell(row, column).glyph, text);
  return text;
}

int VtermScreen::cursor_row() const {
  VTermPos pos;
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return pos.row + 1;
}

int VtermScreen::cursor_column() const {
  VTermPos pos;
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return pos.col + 1;
}

// Reading empties libvterm's output buffer, so a second call returns only what was answered since.
std::string VtermScreen::replies() {
  std::string out;
  char buffer[256];
  for (;;) {
    const std::size_t n = vterm_output_read(vt_, buffer, sizeof buffer);
    if (n == 0) break;
    out.append(buffer, n);
  }
  return out;
}

VtColor expected_color(ColorMode mode, int pc_colour) {
  switch (mode) {
    case ColorMode::truecolor: {
      const Rgb rgb = vga_rgb(pc_colour);
      return rgb_color(rgb.red, rgb.green, rgb.blue);
    }
    case ColorMode::indexed256: return indexed_color(nearest_256(pc_colour));
    case ColorMode::basic16: return indexed_color(ansi_number(pc_colour));
  }
  return {};
}

std::string differences(const VtermScreen& terminal, const TextScreen& screen, ColorMode mode,
                        bool linux_console) {
  constexpr int most = 8;
  std::string report;
  int found = 0;
  const auto differ = [&](int row, int column, const std::string& what) {
    if (found++ < most) {
      report += "row " + std::to_string(row) + " column " + std::to_string(column) + ": " + what + "\n";
    }
  };
  const auto is_blank = [](char32_t glyph) { return glyph == U' ' || glyph == U'\u00A0'; };
  for (int row = 1; row <= std::min<int>(TextScreen::last_row, terminal.rows()); ++row) {
    for (int column = 1; column <= TextScreen::width; ++column) {
      const Cell want = screen.at(row, column);
      const VtCell have = terminal.cell(row, column);
      const char32_t glyph = code_page_437_glyph(want.code);
      const bool blank = is_blank(glyph);
      if (blank ? !is_blank(have.glyph) : have.glyph != glyph) {
        differ(row, column,
               "glyph U+" + std::to_string(static_cast<unsigned>(have.glyph)) + " for code " +
                   std::to_string(want.code));
      }
      const VtColor background = expected_color(mode, background_of(want.attribute));
      if (have.background != background) {
        differ(row, column, "background " + describe(have.background) + ", wanted " + describe(background));
      }
      if (have.bold || have.underline || have.reverse) differ(row, column, "bold, underline or reverse");
      if (blank) continue;
      const VtColor foreground = expected_color(mode, foreground_of(want.attribute));
      if (have.foreground != foreground) {
        differ(row, column, "foreground " + describe(have.foreground) + ", wanted " + describe(foreground));
      }
      if (have.blink != blinks(want.attribute)) differ(row, column, have.blink ? "blinks" : "does not blink");
    }
  }
  const DisplayCursor& display = screen.display;
  if (terminal.cursor_visible() != display.visible) {
    differ(0, 0, display.visible ? "cursor hidden" : "cursor shown");
  } else if (display.visible) {
    const int column = std::min<int>(display.column, TextScreen::width);
    if (terminal.cursor_row() != display.row || terminal.cursor_column() != column) {
      differ(0, 0,
             "cursor at " + std::to_string(terminal.cursor_row()) + "," +
                 std::to_string(terminal.cursor_column()) + ", wanted " + std::to_string(display.row) + "," +
                 std::to_string(column));
    }
    // The terminal's own shape, a blinking underline, a blinking block for the half block; the
    // Linux console's 0 default, 2 underline, 4 lower half.
    constexpr int styles[] = {0, 3, 1};
    constexpr int linux_styles[] = {0, 2, 4};
    const auto shape = std::min<std::size_t>(static_cast<std::size_t>(display.shape), 2);
    const int style = linux_console ? terminal.linux_cursor_style() : terminal.cursor_style();
    const int wanted = linux_console ? linux_styles[shape] : styles[shape];
    if (style != wanted) {
      differ(0, 0, "cursor style " + std::to_string(style) + ", wanted " + std::to_string(wanted));
    }
  }
  if (found > most) report += std::to_string(found - most) + " more\n";
  return report;
}

}  // namespace tivora
