/*
 * Pins the printable ASCII look-alike of chosen code page 437 bytes with a table, then sweeps all
 * 256 codes to check that the result stays within 0x20 to 0x7E and that a code already in that
 * range comes back unchanged.
 */
#include "pc/code_page_437_ascii.hpp"

#include <gtest/gtest.h>

namespace tivora {
namespace {

TEST(CodePage437Ascii, EveryGlyphHasAPrintableAsciiLookAlike) {
  const std::pair<int, char> cases[] = {
      {0x00, ' '}, {0x01, 'o'}, {0x10, '>'}, {0x18, '^'}, {0x1B, '<'}, {0x7F, '^'}, {0x80, 'C'}, {0x82, 'e'},
      {0x84, 'a'}, {0x8E, 'A'}, {0x94, 'o'}, {0x9A, 'U'}, {0xA4, 'n'}, {0xA8, '?'}, {0xAE, '<'}, {0xB1, '#'},
      {0xB3, '|'}, {0xBA, '|'}, {0xC4, '-'}, {0xCD, '='}, {0xC9, '+'}, {0xDA, '+'}, {0xDB, '#'}, {0xE1, 'B'},
      {0xE3, 'p'}, {0xF1, '+'}, {0xF8, 'o'}, {0xFD, '2'}, {0xFF, ' '},
  };
  for (const auto& [code, ascii] : cases) {
    EXPECT_EQ(code_page_437_ascii(static_cast<std::uint8_t>(code)), ascii) << code;
  }
  // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would not
  // end.
  for (int code = 0; code < 256; ++code) {
    const char ascii = code_page_437_ascii(static_cast<std::uint8_t>(code));
    EXPECT_TRUE(ascii >= 0x20 && ascii <= 0x7E) << code << " is shown as a printable character";
    if (code >= 0x20 && code <= 0x7E) {
      EXPECT_EQ(ascii, static_cast<char>(code)) << "ASCII stays itself";
    }
  }
}

}  // namespace
}  // namespace tivora
