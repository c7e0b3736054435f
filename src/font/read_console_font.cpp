#include <algorithm>
#include <utility>

#include "font/code_page_437_font.hpp"
#include "font/inflate.hpp"
#include "font/psf_file.hpp"
#include "pc/code_page_437.hpp"

namespace tivora {
namespace {

// A console font is a few kilobytes; this bounds what a corrupt or hostile gzip can make.
constexpr std::size_t largest_font = 4 * 1024 * 1024;

// Characters that look the same on a PC screen and that a font may hold under either code point:
// the no-break space of code 0xFF is a blank, the micro sign of 0xE6 is the Greek mu, the Greek
// capital omega of 0xEA the ohm sign, and the sharp s of 0xE1 stands for the Greek beta.
constexpr std::pair<char32_t, char32_t> same_looking[] = {
    {0x00A0, 0x0020},
    {0x00B5, 0x03BC},
    {0x03A9, 0x2126},
    {0x00DF, 0x03B2},
};

using CharacterTable = std::vector<std::pair<char32_t, std::uint32_t>>;

// The glyph of a code point: its first entry in the table (sorted).
std::optional<std::uint32_t> glyph_of(const CharacterTable& table, char32_t code_point) {
  const auto it = std::lower_bound(table.begin(), table.end(), code_point,
                                   [](const auto& entry, char32_t c) { return entry.first < c; });
  if (it == table.end() || it->first != code_point) return std::nullopt;
  return it->second;
}

void copy_glyph(const PsfFile& psf, std::uint32_t glyph, std::array<std::uint8_t, 16>& rows) noexcept {
  const std::size_t offset = std::size_t{glyph} * psf.bytes_per_glyph;  // within the bitmaps
  std::copy_n(psf.bitmaps.begin() + static_cast<std::ptrdiff_t>(offset), rows.size(), rows.begin());
}

// The glyph of each code of code page 437, by the font's table. The table is in the font's glyph
// order; sorted by code point and then by glyph, a character's first entry is the font's first
// glyph for it. This work is a function of its own, holding nothing that needs cleaning up: the
// page's exception support makes every call dearer that is made while such objects are alive.
void pick_code_page_437_glyphs(const PsfFile& psf, CharacterTable& table, CodePage437Font& font) {
  std::sort(table.begin(), table.end());
  for (std::uint32_t code = 1; code < 256; ++code) {
    const char32_t code_point = code_page_437_glyph(static_cast<std::uint8_t>(code));
    auto glyph = glyph_of(table, code_point);
    for (const auto& [a, b] : same_looking) {
      if (glyph) break;
      if (code_point == a) glyph = glyph_of(table, b);
      if (code_point == b) glyph = glyph_of(table, a);
    }
    if (glyph) copy_glyph(psf, *glyph, font.glyphs[code]);
  }
}

}  // namespace

std::variant<CodePage437Font, FontError> read_console_font(std::span<const std::uint8_t> file) {
  std::vector<std::uint8_t> inflated;
  if (looks_gzip(file)) {
    auto result = gunzip(file, largest_font);
    if (auto* error = std::get_if<InflateError>(&result)) {
      return FontError{"the font's gzip compression is damaged (" + error->message + ")"};
    }
    inflated = std::move(std::get<std::vector<std::uint8_t>>(result));
    file = inflated;
  }
  auto parsed = read_psf(file);
  if (auto* error = std::get_if<FontError>(&parsed)) return std::move(*error);
  PsfFile& psf = std::get<PsfFile>(parsed);
  if (psf.width != CodePage437Font::glyph_width || psf.height != CodePage437Font::glyph_height) {
    return FontError{"the font's glyphs are " + std::to_string(psf.width) + " x " +
                     std::to_string(psf.height) + " pixels; the PC text mode needs 8 x 16"};
  }

  CodePage437Font font;
  if (!psf.has_unicode_table) {
    if (psf.glyph_count < 256) {
      return FontError{"the font has only " + std::to_string(psf.glyph_count) +
                       " glyphs and no Unicode table: it cannot be in code page 437 order"};
    }
    for (std::uint32_t code = 1; code < 256; ++code) copy_glyph(psf, code, font.glyphs[code]);
    return font;
  }

  pick_code_page_437_glyphs(psf, psf.characters, font);
  return font;
}

}  // namespace tivora
