#include "font/inflate.hpp"

#include <array>
#include <optional>
#include <utility>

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

// Reads the member that starts at `position`, appending its data to `output` (which may hold at
// most `max_output` bytes in all), and steps `position` past its trailer.
std::optional<InflateError> gunzip_member(std::span<const std::uint8_t> file, std::size_t& position,
                                          std::size_t max_output, std::vector<std::uint8_t>& output) {
  const InflateError short_header{"gzip header cut short"};
  const std::span<const std::uint8_t> member = file.subspan(position);
  if (member.size() < fixed_header) return short_header;
  if (member[2] != 8) return InflateError{"gzip compression method is not DEFLATE"};
  const std::uint8_t flags = member[3];
  if (flags & flags_reserved) return InflateError{"gzip header has reserved flags set"};
  std::size_t at = fixed_header;
  if (flags & flag_extra) {
    if (member.size() - at < 2) return short_header;
    const std::size_t extra = member[at] | (std::size_t{member[at + 1]} << 8);
    at += 2;
    if (member.size() - at < extra) return short_header;
    at += extra;
  }
  if ((flags & flag_name) && !skip_zero_terminated(member, at)) return short_header;
  if ((flags & flag_comment) && !skip_zero_terminated(member, at)) return short_header;
  if (flags & flag_header_crc) {
    if (member.size() - at < 2) return short_header;
    const std::uint32_t stored = member[at] | (std::uint32_t{member[at + 1]} << 8);
    if ((crc32(member.first(at)) & 0xFFFF) != stored) return InflateError{"gzip header CRC does not match"};
    at += 2;
  }

  std::size_t used = 0;
  auto result = inflate_stream(member.subspan(at), max_output - output.size(), used);
  if (auto* error = std::get_if<InflateError>(&result)) return std::move(*error);
  const auto& data = std::get<std::vector<std::uint8_t>>(result);
  at += used;
  if (member.size() - at < trailer) return InflateError{"gzip trailer cut short"};
  if (little_endian_32(&member[at]) != crc32(data)) return InflateError{"gzip CRC does not match the data"};
  if (little_endian_32(&member[at + 4]) != static_cast<std::uint32_t>(data.size())) {
    return InflateError{"gzip length does not match the data"};
  }
  output.insert(output.end(), data.begin(), data.end());
  position += at + trailer;
  return std::nullopt;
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

// Members follow one another to the end of the file, their data joined, as gzip reads them;
// anything after a member that does not start like one is an error.
InflateResult gunzip(std::span<const std::uint8_t> file, std::size_t max_output) {
  if (!looks_gzip(file)) return InflateError{"not a gzip file"};
  std::vector<std::uint8_t> output;
  std::size_t position = 0;
  do {
    if (auto error = gunzip_member(file, position, max_output, output)) return std::move(*error);
  } while (position < file.size() && looks_gzip(file.subspan(position)));
  if (position < file.size()) return InflateError{"data after the end of the gzip file"};
  return output;
}

}  // namespace tivora
