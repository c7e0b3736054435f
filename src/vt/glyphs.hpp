#pragma once
// The bytes that show each code page 437 glyph on the terminal, by the character set of the
// user's locale. A UTF-8 terminal gets the glyph itself. Any other gets one ASCII byte per glyph:
// the box-drawing characters (the double lines as single ones) and the shades from the terminal's
// line-drawing set, the VT100 special graphics that "ESC ( 0" selects in place of ASCII
// ("ESC ( B"); every other glyph as its nearest ASCII character.

#include <array>
#include <cstdint>
#include <string_view>

namespace tivora {

enum class TextEncoding : std::uint8_t { utf8, ascii };

// The character set the terminal draws its one-byte characters from. The two sets differ only in
// the bytes 0x5F to 0x7E, so every other byte shows alike in both (`either`).
enum class CharacterSet : std::uint8_t { either, ascii, line_drawing };

// The bytes that select a set.
std::string_view select_character_set(CharacterSet set);

struct Glyph {
  std::string_view bytes;
  CharacterSet set;  // the set `bytes` must be written in
};

class Glyphs {
 public:
  explicit Glyphs(TextEncoding encoding);

  // The blank codes (0, 32, 255) as a plain space.
  Glyph of(std::uint8_t code) const { return glyphs_[code]; }

 private:
  std::array<Glyph, 256> glyphs_{};
};

}  // namespace tivora
