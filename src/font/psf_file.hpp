#pragma once
// The two formats of console font files, PSF1 and PSF2 (uncompressed), as they are laid out: the
// glyph bitmaps and the Unicode table that tells which characters each glyph shows.

#include <cstdint>
#include <span>
#include <utility>
#include <variant>
#include <vector>

#include "font/code_page_437_font.hpp"

namespace tivora {

struct PsfFile {
  std::uint32_t glyph_count = 0;
  std::uint32_t width = 0;                // pixels
  std::uint32_t height = 0;               // pixels, also the rows of a glyph
  std::uint32_t bytes_per_glyph = 0;      // height rows of (width + 7) / 8 bytes
  std::span<const std::uint8_t> bitmaps;  // glyph_count * bytes_per_glyph bytes of the file
  bool has_unicode_table = false;
  // (code point, glyph) for every single character of the table, in the table's order; the
  // sequences of several code points (a letter with combining marks) are left out.
  std::vector<std::pair<char32_t, std::uint32_t>> characters;
};

// Reads the header, bitmaps and table of a PSF1 or PSF2 file. The result points into `file`.
std::variant<PsfFile, FontError> read_psf(std::span<const std::uint8_t> file);

}  // namespace tivora
