#pragma once
// Small console font files made by the tests: PSF1 and PSF2 with or without a Unicode table, and
// gzip files around them, so that no font of the system needs to be copied into the tests.

#include <cstdint>
#include <span>
#include <vector>

#include "font/inflate.hpp"

namespace tivora::test {

using Bytes = std::vector<std::uint8_t>;

// A glyph that no other glyph of a test font equals: its number in the first two rows.
inline std::uint8_t test_glyph_row(std::uint32_t glyph, int row) {
  if (row == 0) return static_cast<std::uint8_t>(glyph);
  if (row == 1) return static_cast<std::uint8_t>((glyph >> 8) ^ 0x5A);
  return static_cast<std::uint8_t>(glyph * 131 + static_cast<std::uint32_t>(row) * 17);
}

// What the Unicode table says of one glyph: single characters, then sequences.
struct GlyphCharacters {
  std::vector<char32_t> singles;
  std::vector<std::vector<char32_t>> sequences;
};

inline void put_32(Bytes& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

inline void put_glyphs(Bytes& out, std::uint32_t count, int height, int row_bytes = 1) {
  for (std::uint32_t g = 0; g < count; ++g) {
    for (int r = 0; r < height; ++r) {
      for (int b = 0; b < row_bytes; ++b) out.push_back(b == 0 ? test_glyph_row(g, r) : 0);
    }
  }
}

// PSF1 of 256 or 512 glyphs of 8 x `height`; with a table when `table` is not empty (one entry
// per glyph, missing entries empty).
inline Bytes psf1(std::uint32_t count, int height, const std::vector<GlyphCharacters>& table = {}) {
  Bytes out{0x36, 0x04, static_cast<std::uint8_t>((count == 512 ? 1 : 0) | (table.empty() ? 0 : 2)),
            static_cast<std::uint8_t>(height)};
  put_glyphs(out, count, height);
  if (table.empty()) return out;
  auto put_16 = [&out](char32_t c) {
    out.push_back(static_cast<std::uint8_t>(c));
    out.push_back(static_cast<std::uint8_t>(c >> 8));
  };
  for (std::uint32_t g = 0; g < count; ++g) {
    if (g < table.size()) {
      for (char32_t c : table[g].singles) put_16(c);
      for (const auto& sequence : table[g].sequences) {
        put_16(0xFFFE);
        for (char32_t c : sequence) put_16(c);
      }
    }
    put_16(0xFFFF);
  }
  return out;
}

inline void put_utf8(Bytes& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<std::uint8_t>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<std::uint8_t>(0xC0 | (c >> 6)));
    out.push_back(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<std::uint8_t>(0xE0 | (c >> 12)));
    out.push_back(static_cast<std::uint8_t>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
  }
}

// PSF2 of `count` glyphs of `width` x `height`, with a table when `table` is not empty.
inline Bytes psf2(std::uint32_t count, int width, int height,
                  const std::vector<GlyphCharacters>& table = {}) {
  const int row_bytes = (width + 7) / 8;
  Bytes out{0x72, 0xB5, 0x4A, 0x86};
  put_32(out, 0);
  put_32(out, 32);
  put_32(out, table.empty() ? 0 : 1);
  put_32(out, count);
  put_32(out, static_cast<std::uint32_t>(row_bytes * height));
  put_32(out, static_cast<std::uint32_t>(height));
  put_32(out, static_cast<std::uint32_t>(width));
  put_glyphs(out, count, height, row_bytes);
  if (table.empty()) return out;
  for (std::uint32_t g = 0; g < count; ++g) {
    if (g < table.size()) {
      for (char32_t c : table[g].singles) put_utf8(out, c);
      for (const auto& sequence : table[g].sequences) {
        out.push_back(0xFE);
        for (char32_t c : sequence) put_utf8(out, c);
      }
    }
    out.push_back(0xFF);
  }
  return out;
}

// A gzip file holding `data` in stored blocks of at most `block` bytes, with a file name.
inline Bytes gzip_stored(std::span<const std::uint8_t> data, std::size_t block = 65535) {
  Bytes out{0x1F, 0x8B, 8, 0x08, 0, 0, 0, 0, 0, 3, 'f', '.', 'p', 's', 'f', 0};
  std::size_t at = 0;
  do {
    const std::size_t n = std::min(block, data.size() - at);
    out.push_back(at + n == data.size() ? 1 : 0);
    out.push_back(static_cast<std::uint8_t>(n));
    out.push_back(static_cast<std::uint8_t>(n >> 8));
    out.push_back(static_cast<std::uint8_t>(~n));
    out.push_back(static_cast<std::uint8_t>(~n >> 8));
    out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
               data.begin() + static_cast<std::ptrdiff_t>(at + n));
    at += n;
  } while (at < data.size());
  put_32(out, crc32(data));
  put_32(out, static_cast<std::uint32_t>(data.size()));
  return out;
}

// The data split at `at` into two gzip members, one after the other (as cat a.gz b.gz makes).
inline Bytes gzip_two_members(std::span<const std::uint8_t> data, std::size_t at) {
  Bytes out = gzip_stored(data.first(at));
  const Bytes second = gzip_stored(data.subspan(at));
  out.insert(out.end(), second.begin(), second.end());
  return out;
}

}  // namespace tivora::test
