#include "vt/glyphs.hpp"

#include "pc/code_page_437.hpp"
#include "pc/code_page_437_ascii.hpp"
#include "vt/cell_look.hpp"

namespace tivora {
namespace {

// The line-drawing set's characters for the shades and lines, 0xB0 to 0xDA: the checkerboard
// (a), the vertical and horizontal lines (x, q), the corners (l k m j), the tees (t u w v) and the
// cross (n).
constexpr char first_line_code = '\xB0';
constexpr std::string_view line_drawing =
    "aaaxuuukkuxkjjjk"  // B0-BF ░ ▒ ▓ │ ┤ ╡ ╢ ╖ ╕ ╣ ║ ╗ ╝ ╜ ╛ ┐
    "mvwtqnttmlvwtqnv"  // C0-CF └ ┴ ┬ ├ ─ ┼ ╞ ╟ ╚ ╔ ╩ ╦ ╠ ═ ╬ ╧
    "vwwmmllnnjl";      // D0-DA ╨ ╤ ╥ ╙ ╘ ╒ ╓ ╫ ╪ ┘ ┌

// Every byte, for one-byte views that outlive any Glyphs.
constexpr std::array<char, 256> every_byte = [] {
  std::array<char, 256> bytes{};
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i);
  return bytes;
}();

Glyph one_byte(char byte, CharacterSet set) {
  return {std::string_view(&every_byte[static_cast<unsigned char>(byte)], 1), set};
}

CharacterSet set_of_ascii(char byte) {
  return byte >= 0x5F && byte <= 0x7E ? CharacterSet::ascii : CharacterSet::either;
}

}  // namespace

std::string_view select_character_set(CharacterSet set) {
  return set == CharacterSet::line_drawing ? "\x1b(0" : "\x1b(B";
}

Glyphs::Glyphs(TextEncoding encoding) {
  const auto line_start = static_cast<unsigned char>(first_line_code);
  for (unsigned code = 0; code < 256; ++code) {
    const auto byte = static_cast<std::uint8_t>(code);
    Glyph& glyph = glyphs_[code];
    if (is_blank(byte)) {
      glyph = {" ", CharacterSet::either};
    } else if (encoding == TextEncoding::utf8) {
      glyph = {code_page_437_utf8(byte), CharacterSet::either};
    } else if (code >= line_start && code < line_start + line_drawing.size()) {
      glyph = one_byte(line_drawing[code - line_start], CharacterSet::line_drawing);
    } else {
      const char ascii = code_page_437_ascii(byte);
      glyph = one_byte(ascii, set_of_ascii(ascii));
    }
  }
}

}  // namespace tivora
