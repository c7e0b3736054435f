#include <gtest/gtest.h>

#include <string>

#include "font/code_page_437_font.hpp"
#include "font_files.hpp"
#include "pc/code_page_437.hpp"

namespace tivora {
namespace {

using test::Bytes;
using test::GlyphCharacters;
using Glyph = std::array<std::uint8_t, 16>;

Glyph test_glyph(std::uint32_t glyph) {
  Glyph g{};
  for (int r = 0; r < 16; ++r) g[static_cast<std::size_t>(r)] = test::test_glyph_row(glyph, r);
  return g;
}

std::string error_of(const std::variant<CodePage437Font, FontError>& result) {
  if (const auto* error = std::get_if<FontError>(&result)) return error->message;
  return "no error";
}

// A table that puts code page 437 out of order: glyph g shows the character of code 255 - g, and
// glyph 256 + g of a 512-glyph font gets nothing. A sequence naming 'A' with a combining mark and a
// later glyph that also claims 'A' must not take 'A' from its first glyph.
std::vector<GlyphCharacters> reversed_table(std::uint32_t count) {
  std::vector<GlyphCharacters> table(count);
  for (std::uint32_t g = 0; g < 256; ++g) {
    table[g].singles.push_back(code_page_437_glyph(static_cast<std::uint8_t>(255 - g)));
  }
  table[1].singles.clear();  // nothing for code 254 (U+25A0)
  table[255 - 'B'].sequences.push_back({U'A', U'\u0301'});
  if (count > 300) table[300].singles.push_back(U'A');
  return table;
}

TEST(ReadConsoleFont, UnicodeTableMapsEveryCode) {
  const std::pair<const char*, Bytes> fonts[] = {
      {"PSF1", test::psf1(256, 16, reversed_table(256))},
      {"PSF1, 512 glyphs", test::psf1(512, 16, reversed_table(512))},
      {"PSF2", test::psf2(256, 8, 16, reversed_table(256))},
      {"PSF2, 512 glyphs", test::psf2(512, 8, 16, reversed_table(512))},
  };
  for (const auto& [name, file] : fonts) {
    for (const Bytes& bytes : {file, test::gzip_stored(file, 1000), test::gzip_two_members(file, 1001)}) {
      const auto result = read_console_font(bytes);
      ASSERT_EQ(error_of(result), "no error") << name;
      const auto& font = std::get<CodePage437Font>(result);
      EXPECT_EQ(font.glyphs[0], Glyph{}) << name << ": code 0 is blank";
      EXPECT_EQ(font.glyphs[254], Glyph{}) << name << ": a code the table misses is blank";
      for (int code = 1; code < 256; ++code) {
        if (code == 254) continue;
        EXPECT_EQ(font.glyphs[static_cast<std::size_t>(code)],
                  test_glyph(static_cast<std::uint32_t>(255 - code)))
            << name << ", code " << code;
      }
    }
  }
}

TEST(ReadConsoleFont, WithoutATableGlyphsAreInCodePageOrder) {
  for (const Bytes& file : {test::psf1(256, 16), test::psf1(512, 16), test::psf2(300, 8, 16)}) {
    const auto result = read_console_font(file);
    ASSERT_EQ(error_of(result), "no error");
    const auto& font = std::get<CodePage437Font>(result);
    EXPECT_EQ(font.glyphs[0], Glyph{});
    for (std::uint32_t code = 1; code < 256; ++code) EXPECT_EQ(font.glyphs[code], test_glyph(code)) << code;
  }
}

TEST(ReadConsoleFont, SameLookingCharactersStandIn) {
  // A font that has only the Greek beta, the Greek mu, the ohm sign and a plain space for the
  // sharp s, the micro sign, the Greek omega and the no-break space of code page 437.
  std::vector<GlyphCharacters> table(256);
  table[10].singles = {U'\u03B2'};
  table[11].singles = {U'\u03BC'};
  table[12].singles = {U'\u2126'};
  table[13].singles = {U' '};
  table[14].singles = {U'\u2593'};  // dark shade, no stand-in: code 0xB2 only
  const auto result = read_console_font(test::psf2(256, 8, 16, table));
  ASSERT_EQ(error_of(result), "no error");
  const auto& font = std::get<CodePage437Font>(result);
  EXPECT_EQ(font.glyphs[0xE1], test_glyph(10));
  EXPECT_EQ(font.glyphs[0xE6], test_glyph(11));
  EXPECT_EQ(font.glyphs[0xEA], test_glyph(12));
  EXPECT_EQ(font.glyphs[0xFF], test_glyph(13));
  EXPECT_EQ(font.glyphs[0x20], test_glyph(13));
  EXPECT_EQ(font.glyphs[0xB2], test_glyph(14));
  EXPECT_EQ(font.glyphs[0xB1], Glyph{});  // medium shade is not dark shade
}

Bytes with(Bytes b, std::size_t at, std::uint8_t value) {
  b[at] = value;
  return b;
}

Bytes cut(const Bytes& b, std::size_t size) {
  return Bytes(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(size));
}

Bytes with_32(Bytes b, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i)
    b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
  return b;
}

TEST(ReadConsoleFont, UnusableAndCorruptFilesGiveAClearError) {
  const Bytes psf1 = test::psf1(256, 16, reversed_table(256));
  const Bytes psf2 = test::psf2(256, 8, 16, reversed_table(256));
  const Bytes bad_utf8 = [&] {
    Bytes b = test::psf2(256, 8, 16);
    b[12] = 1;  // a table of one glyph's worth: a lone continuation byte, then the end
    b.push_back(0x80);
    b.push_back(0xFF);
    return b;
  }();
  const Bytes gzip = test::gzip_stored(psf1);
  const std::pair<Bytes, std::string> cases[] = {
      {{}, "the file is not a PSF console font"},
      {Bytes(64, 0x20), "the file is not a PSF console font"},
      {cut(psf1, 3), "the font's header is cut short"},
      {cut(psf1, 100), "the font's glyphs are cut short"},
      {cut(psf1, psf1.size() - 1), "the font's Unicode table ends before its last glyph"},
      {test::psf1(256, 14), "the font's glyphs are 8 x 14 pixels; the PC text mode needs 8 x 16"},
      {with(psf1, 3, 0), "the font's glyphs have no rows"},
      {cut(psf2, 31), "the font's header is cut short"},
      {cut(psf2, 2000), "the font's glyphs are cut short"},
      {cut(psf2, psf2.size() - 1), "the font's Unicode table ends before its last glyph"},
      {test::psf2(256, 9, 16), "the font's glyphs are 9 x 16 pixels; the PC text mode needs 8 x 16"},
      {test::psf2(128, 8, 16),
       "the font has only 128 glyphs and no Unicode table: it cannot be in code page 437 order"},
      {with_32(psf2, 4, 1), "the font is of an unknown PSF2 version 1"},
      {with_32(psf2, 8, 16), "the font's header size is wrong"},
      {with_32(psf2, 8, 0xFFFFFFFF), "the font's header size is wrong"},
      {with_32(psf2, 16, 0), "the font has no glyphs"},
      {with_32(psf2, 16, 0xFFFFFFFF), "the font's glyphs are cut short"},  // count * size beyond 32 bits
      {with_32(psf2, 20, 0x80000000), "the font's glyph size does not match its width and height"},
      {with_32(with_32(psf2, 24, 0xFFFFFFFF), 28, 0xFFFFFFFF),
       "the font's glyph size does not match its width and height"},
      {with_32(psf2, 28, 0), "the font's glyphs have no pixels"},
      {bad_utf8, "the font's Unicode table holds bytes that are not UTF-8"},
      {with(gzip, gzip.size() - 5, gzip[gzip.size() - 5] ^ 0x40),
       "the font's gzip compression is damaged (gzip CRC does not match the data)"},
      {cut(gzip, 2000), "the font's gzip compression is damaged (compressed data ends early)"},
  };
  for (const auto& [file, message] : cases) EXPECT_EQ(error_of(read_console_font(file)), message);
}

TEST(ReadConsoleFont, GzipThatInflatesBeyondAnyFontIsRefused) {
  // 5 MiB of zeros in stored blocks: far more than any console font.
  const Bytes huge(5u << 20, 0);
  EXPECT_EQ(error_of(read_console_font(test::gzip_stored(huge))),
            "the font's gzip compression is damaged (decompressed data too large)");
}

}  // namespace
}  // namespace tivora
