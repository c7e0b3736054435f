#pragma once
// Code page 437 for a terminal that shows only ASCII: each glyph as the ASCII character nearest
// to it (é as e, ° as o, ½ as /, the box-drawing lines as |, - and +, the blocks and shades as #).

#include <cstdint>

namespace tivora {

// A printable ASCII character (32 to 126): the code itself for 32 to 126, a blank for the blank
// glyphs 0 and 255.
char code_page_437_ascii(std::uint8_t code);

}  // namespace tivora
