/*
 * Pins chosen code page 437 glyphs as Unicode characters and as UTF-8 bytes, then takes codes 0x20
 * to 0xFF, except 0x7F, to Unicode and back.
 */
#include "pc/code_page_437.hpp"

#include <gtest/gtest.h>

namespace tivora {
namespace {

TEST(CodePage437, GlyphsOfTheFrameAndControlCodes) {
  const std::pair<int, char32_t> cases[] = {
      {0x00, U' '},      {0x01, U'\u263A'}, {0x08, U'\u25D8'}, {0x0D, U'\u266A'}, {0x1B, U'\u2190'},
      {0x1F, U'\u25BC'}, {0x20, U' '},      {0x41, U'A'},      {0x7F, U'\u2302'}, {0xB3, U'\u2502'},
      {0xBF, U'\u2510'}, {0xC0, U'\u2514'}, {0xC4, U'\u2500'}, {0xD9, U'\u2518'}, {0xDA, U'\u250C'},
      {0xE1, U'\u00DF'}, {0xFF, U'\u00A0'},
  };
  for (const auto& [code, glyph] : cases) {
    EXPECT_EQ(code_page_437_glyph(static_cast<std::uint8_t>(code)), glyph) << code;
  }
  // One case for each encoded length: U+2500 takes three bytes, U+00E4 two and ASCII one.
  EXPECT_EQ(code_page_437_utf8(0xC4), "\xE2\x94\x80");
  EXPECT_EQ(code_page_437_utf8(0x84), "\xC3\xA4");
  EXPECT_EQ(code_page_437_utf8(0x41), "A");
}

TEST(CodePage437, EveryPrintableGlyphMapsBackToItsCode) {
  // Getting each code back also shows that no two of these codes share a glyph: 0xFF gives U+00A0,
  // not the U+0020 of code 0x20.
  for (int code = 0x20; code < 0x100; ++code) {
    if (code == 0x7F) continue;
    EXPECT_EQ(code_page_437_from_unicode(code_page_437_glyph(static_cast<std::uint8_t>(code))),
              code == 0x20 ? 0x20 : code)
        << code;
  }
  EXPECT_FALSE(code_page_437_from_unicode(U'\u263A'));  // the glyph of code 1 is never typed
  EXPECT_FALSE(code_page_437_from_unicode(U'\u20AC'));  // the euro sign is not on the code page
  EXPECT_FALSE(code_page_437_from_unicode(0x0A));
}

}  // namespace
}  // namespace tivora
