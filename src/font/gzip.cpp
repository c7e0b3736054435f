/*
 * Unpacks a gzip file held in memory. gunzip moves one position through the header, hands the rest
 * to inflate_stream and checks the unpacked bytes against the CRC and length in the trailer. The
 * optional header fields must be passed in the order extra, name, comment, CRC, because each
 * starts where the one before it ends. The first failed check returns an InflateError.
 */
#include "font/inflate.hpp"

#include <array>

namespace tivora {
namespace {

constexpr std::uint8_t flag_header_crc = 0x02;
constexpr std::uint8_t flag_extra = 0x04;
constexpr std::uint8_t flag_name = 0x08;
constexpr std::uint8_t flag_comment = 0x10;
constexpr std::uint8_t flags_reserved = 0xE0;
constexpr std::size_t fixed_header = 10;
constexpr std::size_t trailer = 8;

// Entry n is the CRC of the single byte n, worked out low bit first at compile time, so crc32
// needs one lookup per byte instead of eight shifts.
constexpr std::array<std::uint32_t, 256> crc_table = [] {
  std::array<std::uint32_t, 256> t{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    t[n] = c;
  }
  return t;
}();

// Each byte is widened before its shift, since a byte promoted to int could overflow at << 24. The
// bytes 1, 2, 0, 0 give 513.
std::uint32_t little_endian_32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
         std::uint32_t{p[3]} << 24;
}

// Steps past a zero-terminated field (a file name or comment); false when the data ends first.
bool skip_zero_terminated(std::span<const std::uint8_t> file, std::size_t& position) {
  while (position < file.size()) {
    if (file[position++] == 0) return true;
  }
  return false;
}

}  // namespace

// The inversion at both ends lets a caller pass an earlier result as `crc` to continue over
// further data.
std::uint32_t crc32(std::span<const std::uint8_t> data, std::uint32_t crc) {
  crc = ~crc;
  for (const std::uint8_t byte : data) crc = crc_table[(crc ^ byte) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

bool looks_gzip(std::span<const std::uint8_t> data) {
  return data.size() >= 2 && data[0] == 0x1F && data[1] == 0x8B;
}

InflateResult gunzip(std::span<const std::uint8_t> file, std::size_t max_output) {
  const InflateError short_header{"gzip header cut short"};
  if (!looks_gzip(file)) return InflateError{"not a gzip file"};
  if (file.size() < fixed_header) return short_header;
  if (file[2] != 8) return InflateError{"gzip compression method is not DEFLATE"};
  const std::uint8_t flags = file[3];
  if (flags & flags_reserved) return InflateError{"gzip header has reserved flags set"};
  std::size_t position = fixed_header;
  if (flags & flag_extra) {
    if (file.size() - position < 2) return short_header;
    // The length comes low byte first: 4, 1 means 260 bytes to skip.
    const std::size_t extra = file[position] | (std::size_t{file[position + 1]} << 8);
    position += 2;
    if (file.size() - position < extra) return short_header;
    position += extra;
  }
  if ((flags & flag_name) && !skip_zero_terminated(file, position)) return short_header;
  if ((flags & flag_comment) && !skip_zero_terminated(file, position)) return short_header;
  if (flags & flag_header_crc) {
    if (file.size() - position < 2) return short_header;
    const std::uint32_t stored = file[position] | (std::uint32_t{file[position + 1]} << 8);
    // Covers the header bytes before the stored value, so position must not move past it until
    // this is done.
    if ((crc32(file.first(position)) & 0xFFFF) != stored)
      return InflateError{"gzip header CRC does not match"};
    position += 2;
  }

  std::size_t used = 0;
  auto result = inflate_stream(file.subspan(position), max_output, used);
  auto* output = std::get_if<std::vector<std::uint8_t>>(&result);
  if (!output) return result;
  position += used;
  if (file.size() - position < trailer) return InflateError{"gzip trailer cut short"};
  // Exactly eight bytes must remain, so a second gzip member is refused too.
  if (file.size() - position > trailer) return InflateError{"data after the end of the gzip file"};
  if (little_endian_32(&file[position]) != crc32(*output))
    return InflateError{"gzip CRC does not match the data"};
  // The trailer holds the length modulo 2^32, hence the cast.
  if (little_endian_32(&file[position + 4]) != static_cast<std::uint32_t>(output->size())) {
    return InflateError{"gzip length does not match the data"};
  }
  return result;
}

}  // namespace tivora
