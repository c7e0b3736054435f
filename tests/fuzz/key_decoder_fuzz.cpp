// Arbitrary terminal bytes, fed in chunks of varying size with the wait for more bytes expiring
// now and then: the decoder never crashes or hangs, holds no more than one sequence's bytes, and
// every byte ends in an item or in something dropped.
//
// The input is the byte stream itself; the chunk sizes and the expiry points come from a
// generator seeded with a hash of the input, so corpus files stay plain terminal input.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "terminal/key_decoder.hpp"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

// FNV-1a over the input, then xorshift64 steps.
std::uint64_t seed_of(const std::uint8_t* data, std::size_t size) {
  std::uint64_t hash = 0xCBF29CE484222325ULL;
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 0x100000001B3ULL;
  return hash | 1;
}

std::uint64_t next_random(std::uint64_t& state) {
  state ^= state << 13;
  state ^= state >> 7;
  state ^= state << 17;
  return state;
}

struct Counts {
  std::uint64_t items = 0;
};

void drain(tivora::KeyDecoder& decoder, Counts& counts) {
  while (decoder.next()) ++counts.items;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::uint64_t random = seed_of(data, size);
  tivora::KeyDecoder decoder;
  Counts counts;
  std::size_t fed = 0;
  while (fed < size) {
    const std::uint64_t r = next_random(random);
    // mostly short reads, sometimes longer than any sequence
    const std::size_t chunk = (r & 3) != 0 ? 1 + (r >> 8) % 8 : 1 + (r >> 8) % 300;
    const std::string_view piece = bytes.substr(fed, chunk);
    decoder.feed(piece);
    fed += piece.size();
    check(fed - decoder.bytes_consumed() <= tivora::KeyDecoder::max_sequence_length);
    if (((r >> 2) & 3) == 0) drain(decoder, counts);
    if (((r >> 6) & 7) == 0) {
      decoder.expire_partial();
      check(!decoder.holds_partial());
      check(decoder.bytes_consumed() == fed);
    }
  }
  decoder.expire_partial();
  drain(decoder, counts);
  check(!decoder.holds_partial());
  check(decoder.bytes_consumed() == size);
  check(counts.items <= size);  // every item takes at least one byte
  return 0;
}
