/*
 * Reads a PSF1 or PSF2 font from memory into a PsfFile. read_psf() picks the reader by the leading
 * magic bytes; the reader checks the header and sizes, points `bitmaps` into the file and passes
 * what follows the bitmaps to its table reader. The table reader depends on glyph_count being set
 * already and appends to `characters`. Sizes are compared with what is left of the file before a
 * span is cut, and bytes after the last glyph's table entry are ignored.
 */
#include "font/psf_file.hpp"

#include <optional>
#include <string>
#include <string_view>

#include "pc/utf8_decode.hpp"

namespace tivora {
namespace {

constexpr std::uint8_t psf1_magic[] = {0x36, 0x04};
constexpr std::uint8_t psf1_mode_512 = 0x01;
constexpr std::uint8_t psf1_mode_table = 0x02;
constexpr std::uint8_t psf1_mode_sequences = 0x04;
constexpr std::size_t psf1_header = 4;
constexpr std::uint16_t psf1_sequence_start = 0xFFFE;
constexpr std::uint16_t psf1_end = 0xFFFF;

constexpr std::uint8_t psf2_magic[] = {0x72, 0xB5, 0x4A, 0x86};
constexpr std::uint32_t psf2_flag_table = 0x01;
constexpr std::size_t psf2_header = 32;
constexpr std::uint8_t psf2_sequence_start = 0xFE;
constexpr std::uint8_t psf2_end = 0xFF;

const FontError table_ends_early{"the font's Unicode table ends before its last glyph"};

// The caller makes sure that four bytes exist from `at`. Each byte is widened before its shift, so
// a high top byte cannot run into the sign bit of an int.
std::uint32_t little_endian_32(std::span<const std::uint8_t> file, std::size_t at) {
  return std::uint32_t{file[at]} | std::uint32_t{file[at + 1]} << 8 | std::uint32_t{file[at + 2]} << 16 |
         std::uint32_t{file[at + 3]} << 24;
}

bool starts_with(std::span<const std::uint8_t> file, std::span<const std::uint8_t> magic) {
  if (file.size() < magic.size()) return false;
  for (std::size_t i = 0; i < magic.size(); ++i) {
    if (file[i] != magic[i]) return false;
  }
  return true;
}

// PSF1 table: for each glyph 16-bit little-endian code points, then sequences each opened by
// 0xFFFE, closed by 0xFFFF.
std::optional<FontError> read_psf1_table(std::span<const std::uint8_t> table, PsfFile& font) {
  std::size_t at = 0;
  for (std::uint32_t glyph = 0; glyph < font.glyph_count; ++glyph) {
    bool in_sequence = false;
    for (;;) {
      // Also catches a single odd byte at the end. `at` never exceeds the size, so the subtraction
      // cannot wrap.
      if (table.size() - at < 2) return table_ends_early;
      const std::uint16_t value = static_cast<std::uint16_t>(table[at] | table[at + 1] << 8);
      at += 2;
      if (value == psf1_end) break;
      if (value == psf1_sequence_start) {
        // Stays set until the glyph's end mark, so all later sequences are skipped as well. The
        // values 0041, 0391, FFFE, 0041, 0301, FFFF add only 0041 and 0391 for this glyph.
        in_sequence = true;
      } else if (!in_sequence) {
        font.characters.emplace_back(value, glyph);
      }
    }
  }
  return std::nullopt;
}

// PSF2 table: for each glyph UTF-8 characters, then sequences each opened by 0xFE, closed by
// 0xFF (neither byte occurs in UTF-8).
std::optional<FontError> read_psf2_table(std::span<const std::uint8_t> table, PsfFile& font) {
  std::size_t at = 0;
  for (std::uint32_t glyph = 0; glyph < font.glyph_count; ++glyph) {
    std::size_t end = at;
    while (end < table.size() && table[end] != psf2_end) ++end;
    // The last glyph needs its end mark too. A glyph with nothing before the mark is valid and
    // adds no characters.
    if (end == table.size()) return table_ends_early;
    std::size_t singles_end = at;
    while (singles_end < end && table[singles_end] != psf2_sequence_start) ++singles_end;
    // The view stops at the first sequence or the end mark, so the decoder is never handed bytes
    // from beyond the single characters.
    const std::string_view singles(reinterpret_cast<const char*>(table.data() + at), singles_end - at);
    for (std::size_t i = 0; i < singles.size();) {
      const Utf8Character c = decode_utf8(singles.substr(i));
      if (c.status != Utf8Character::Status::complete) {
        return FontError{"the font's Unicode table holds bytes that are not UTF-8"};
      }
      font.characters.emplace_back(c.code_point, glyph);
      // The loop relies on a complete character having a length above zero.
      i += c.length;
    }
    at = end + 1;
  }
  return std::nullopt;
}

std::variant<PsfFile, FontError> read_psf1(std::span<const std::uint8_t> file) {
  if (file.size() < psf1_header) return FontError{"the font's header is cut short"};
  const std::uint8_t mode = file[2];
  PsfFile font;
  font.glyph_count = (mode & psf1_mode_512) ? 512 : 256;
  font.width = 8;
  font.height = file[3];
  // Glyphs are 8 pixels wide, so a row is one byte and the height is also the glyph's size.
  font.bytes_per_glyph = font.height;
  if (font.height == 0) return FontError{"the font's glyphs have no rows"};
  const std::size_t bitmap_bytes = std::size_t{font.glyph_count} * font.bytes_per_glyph;
  // The header check above keeps this subtraction from wrapping. For 256 glyphs of 16 rows, 4096
  // bytes must follow the header.
  if (file.size() - psf1_header < bitmap_bytes) return FontError{"the font's glyphs are cut short"};
  font.bitmaps = file.subspan(psf1_header, bitmap_bytes);
  // Either bit announces the table, and it is read the same way for both.
  font.has_unicode_table = (mode & (psf1_mode_table | psf1_mode_sequences)) != 0;
  if (font.has_unicode_table) {
    if (auto error = read_psf1_table(file.subspan(psf1_header + bitmap_bytes), font)) return *error;
  }
  return font;
}

std::variant<PsfFile, FontError> read_psf2(std::span<const std::uint8_t> file) {
  // Must come first: the fields below are read up to byte 31 without further checks.
  if (file.size() < psf2_header) return FontError{"the font's header is cut short"};
  const std::uint32_t version = little_endian_32(file, 4);
  const std::uint32_t header_size = little_endian_32(file, 8);
  const std::uint32_t flags = little_endian_32(file, 12);
  PsfFile font;
  font.glyph_count = little_endian_32(file, 16);
  font.bytes_per_glyph = little_endian_32(file, 20);
  font.height = little_endian_32(file, 24);
  font.width = little_endian_32(file, 28);
  if (version != 0) return FontError{"the font is of an unknown PSF2 version " + std::to_string(version)};
  // A header longer than 32 bytes is accepted, and the bitmaps start after its stated size. The
  // upper limit keeps the subtraction from the file size below from wrapping.
  if (header_size < psf2_header || header_size > file.size())
    return FontError{"the font's header size is wrong"};
  if (font.glyph_count == 0) return FontError{"the font has no glyphs"};
  if (font.width == 0 || font.height == 0) return FontError{"the font's glyphs have no pixels"};
  // 64 bits: none of these products can overflow there, whatever the header says.
  const std::uint64_t row_bytes = (std::uint64_t{font.width} + 7) / 8;
  // Rows are padded to whole bytes: 8 x 16 pixels need 1 * 16 = 16 bytes, 9 x 16 need 2 * 16 = 32.
  // As width and height are not zero here, a glyph takes at least one byte.
  if (std::uint64_t{font.bytes_per_glyph} != row_bytes * font.height) {
    return FontError{"the font's glyph size does not match its width and height"};
  }
  const std::uint64_t bitmap_bytes = std::uint64_t{font.glyph_count} * font.bytes_per_glyph;
  // Compared in 64 bits before the casts to size_t, which therefore lose nothing. It also limits
  // glyph_count to the file's size, and with it the work of the table reader.
  if (bitmap_bytes > file.size() - header_size) return FontError{"the font's glyphs are cut short"};
  font.bitmaps = file.subspan(header_size, static_cast<std::size_t>(bitmap_bytes));
  font.has_unicode_table = (flags & psf2_flag_table) != 0;
  if (font.has_unicode_table) {
    if (auto error =
            read_psf2_table(file.subspan(header_size + static_cast<std::size_t>(bitmap_bytes)), font)) {
      return *error;
    }
  }
  return font;
}

}  // namespace

// The two magics differ in their first byte, so the order of the tests does not matter. An empty
// file matches neither and gives the error.
std::variant<PsfFile, FontError> read_psf(std::span<const std::uint8_t> file) {
  if (starts_with(file, psf1_magic)) return read_psf1(file);
  if (starts_with(file, psf2_magic)) return read_psf2(file);
  return FontError{"the file is not a PSF console font"};
}

}  // namespace tivora
