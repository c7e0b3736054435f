#pragma once
// Decompression of DEFLATE data (RFC 1951) and of the gzip files (RFC 1952) that console fonts
// are shipped in. Written here rather than taken from a library because the web build has none;
// console fonts are small, so clarity comes before speed. Every length in the input is checked
// against what is left of it, and the output is capped, so corrupt data gives an error, never an
// unbounded allocation.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace tivora {

struct InflateError {
  std::string message;  // what is wrong with the data, in a few words
};

using InflateResult = std::variant<std::vector<std::uint8_t>, InflateError>;

// Decompresses the DEFLATE stream at the start of `data` and sets `used` to the bytes it took,
// the last one counted whole.
InflateResult inflate_stream(std::span<const std::uint8_t> data, std::size_t max_output, std::size_t& used);

// Decompresses one raw DEFLATE stream that fills `data` exactly (bytes after its final block, but
// for the padding bits of the last byte, are an error). Output beyond `max_output` bytes is an
// error.
InflateResult inflate(std::span<const std::uint8_t> data, std::size_t max_output);

// Whether the data starts like a gzip file.
bool looks_gzip(std::span<const std::uint8_t> data);

// Decompresses a gzip file of one or more members (what joining gzip files with cat makes), their
// data joined as gzip itself reads them. Each member is a header (with its optional fields and
// header CRC), a DEFLATE stream and a trailer whose CRC-32 and length must match that member's
// data. A damaged member, or bytes after the last member that do not start another, are an error;
// the cap counts the data of all members.
InflateResult gunzip(std::span<const std::uint8_t> file, std::size_t max_output);

// The CRC-32 of ISO 3309 that gzip uses, continued from `crc` (0 to start).
std::uint32_t crc32(std::span<const std::uint8_t> data, std::uint32_t crc = 0);

}  // namespace tivora
