#pragma once
// Code page 437 as the PC text screen shows it: every code, control codes included, is a glyph.

#include <cstdint>
#include <optional>
#include <string_view>

namespace tivora {

// The Unicode code point shown for a code (code 0 shows as a blank).
char32_t code_page_437_glyph(std::uint8_t code);

// The glyph of a code in UTF-8 (1 to 3 bytes).
std::string_view code_page_437_utf8(std::uint8_t code);

// The code whose glyph is this code point, for typed characters. Code points that are not on the
// code page give nothing. Control characters are not glyphs here: U+0001..U+001F and U+007F are
// never typed as text, so they are not mapped back.
std::optional<std::uint8_t> code_page_437_from_unicode(char32_t code_point);

}  // namespace tivora
