// Invariants of decompression on any bytes: no crash, never more output than the cap, a stream
// that inflates gives the same bytes inside a gzip file with the right trailer, and any bytes
// stored in a gzip file, of one member or two, come back unchanged.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "font/font_files.hpp"
#include "font/inflate.hpp"

namespace {

constexpr std::size_t cap = 1 << 20;

void check(bool holds) {
  if (!holds) std::abort();
}

using Bytes = std::vector<std::uint8_t>;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  (void)tivora::gunzip(bytes, cap);

  const auto inflated = tivora::inflate(bytes, cap);
  if (const auto* out = std::get_if<Bytes>(&inflated)) {
    check(out->size() <= cap);
    Bytes file{0x1F, 0x8B, 8, 0, 0, 0, 0, 0, 0, 3};
    file.insert(file.end(), bytes.begin(), bytes.end());
    tivora::test::put_32(file, tivora::crc32(*out));
    tivora::test::put_32(file, static_cast<std::uint32_t>(out->size()));
    const auto again = tivora::gunzip(file, cap);
    check(std::holds_alternative<Bytes>(again) && std::get<Bytes>(again) == *out);
  }

  const auto stored = tivora::gunzip(tivora::test::gzip_stored(bytes, 1 + size % 300), cap);
  check(std::holds_alternative<Bytes>(stored) &&
        std::get<Bytes>(stored) == Bytes(bytes.begin(), bytes.end()));

  // Split into two members, one after the other, they come back joined.
  const auto joined = tivora::gunzip(tivora::test::gzip_two_members(bytes, size / 2), cap);
  check(std::holds_alternative<Bytes>(joined) &&
        std::get<Bytes>(joined) == Bytes(bytes.begin(), bytes.end()));
  return 0;
}
