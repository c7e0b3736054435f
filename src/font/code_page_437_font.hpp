#pragma once
// The glyphs of code page 437 that the PC text mode draws: 256 bitmaps of 8 x 16 pixels, taken
// from a console font of the system (PSF1 or PSF2, plain or gzip-compressed). Nothing of a font
// is kept in the source or the program: it is the system's, under its own licence.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <variant>

namespace tivora {

struct CodePage437Font {
  static constexpr int glyph_width = 8;
  static constexpr int glyph_height = 16;
  // glyphs[code][row]: bit 7 is the leftmost pixel of the row. A code the font has no glyph for
  // is blank.
  std::array<std::array<std::uint8_t, glyph_height>, 256> glyphs{};
};

// Why a font could not be used, in one line that a user can act on.
struct FontError {
  std::string message;
};

// Reads a console font from the bytes of its file. With a Unicode table each code page 437 code
// takes the glyph of its code point (code_page_437.hpp), or of a character that looks the same on
// the PC (the Greek mu for the micro sign, a space for the no-break space), or none; without a
// table, a font of at least 256 glyphs is taken in code page 437 order. Code 0 is always blank.
// A glyph of another size than 8 x 16 is not usable. Truncated or corrupt data gives an error,
// never a crash, and no more than a few megabytes are ever decompressed.
std::variant<CodePage437Font, FontError> read_console_font(std::span<const std::uint8_t> file);

// The font of TIVORA_FONT when it is set, otherwise the first usable one of the usual
// console-font places, read; when none is usable, a message that names the package to install or
// the variable to set.
std::variant<CodePage437Font, FontError> load_console_font();

}  // namespace tivora
