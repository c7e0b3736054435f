// Arbitrary terminal bytes, fed in chunks of varying size with the wait for more bytes expiring
// now and then: the decoder never crashes or hangs, holds no more than one sequence's bytes, and
// every byte ends in an item or in something dropped. No key looks like the entry that the Break
// key leaves in the queue, a key that looks like an interruption key comes from bytes that hold
// one of its forms, and a terminal string put before the bytes changes nothing that they give.
//
// The input is the byte stream itself; the chunk sizes and the expiry points come from a
// generator seeded with a hash of the input, so corpus files stay plain terminal input.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "vt/key_decoder.hpp"

namespace {

using tivora::DecodedInput;
using tivora::KeyDecoder;
using tivora::KeyEvent;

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

// The bytes without which no key can look like an interruption key: Ctrl+Alt with its letter as
// a control byte, a C1 code point or a number in a CSI form (either case), and the kitty
// protocol's numbers of the real keys.
struct InterruptionForms {
  bool (*is)(const KeyEvent&);
  std::array<std::string_view, 6> forms;
};

constexpr std::array<InterruptionForms, 3> interruption_forms{{
    {tivora::is_break_key, {"\x02", "\xc2\x82", "98", "66", "57359", "57362"}},
    {tivora::is_pause_key, {"\x13", "\xc2\x93", "115", "83", "57360", "57362"}},
    {tivora::is_echo_key, {"\x10", "\xc2\x90", "112", "80", "57361", "57361"}},
}};

bool holds_a_form(std::string_view bytes, const InterruptionForms& forms) {
  for (const std::string_view form : forms.forms) {
    if (bytes.find(form) != std::string_view::npos) return true;
  }
  return false;
}

void check_key(const DecodedInput& item, std::string_view bytes) {
  const auto* key = std::get_if<KeyEvent>(&item);
  if (key == nullptr) return;
  check(!tivora::is_queued_break(*key));
  for (const InterruptionForms& forms : interruption_forms) {
    if (forms.is(*key)) check(holds_a_form(bytes, forms));
  }
}

void drain(KeyDecoder& decoder, std::string_view bytes, std::vector<DecodedInput>& items) {
  while (const auto item = decoder.next()) {
    check_key(*item, bytes);
    items.push_back(*item);
  }
}

// Feeds the bytes as the generator says and gives every item they made.
std::vector<DecodedInput> decode(KeyDecoder& decoder, std::string_view bytes, std::uint64_t random) {
  const std::uint64_t consumed_before = decoder.bytes_consumed();
  const auto consumed = [&] { return decoder.bytes_consumed() - consumed_before; };
  std::vector<DecodedInput> items;
  std::size_t fed = 0;
  while (fed < bytes.size()) {
    const std::uint64_t r = next_random(random);
    // mostly short reads, sometimes longer than any sequence
    const std::size_t chunk = (r & 3) != 0 ? 1 + (r >> 8) % 8 : 1 + (r >> 8) % 300;
    const std::string_view piece = bytes.substr(fed, chunk);
    decoder.feed(piece);
    fed += piece.size();
    check(fed - consumed() <= KeyDecoder::max_sequence_length);
    if (((r >> 2) & 3) == 0) drain(decoder, bytes, items);
    if (((r >> 6) & 7) == 0) {
      decoder.expire_partial();
      check(!decoder.holds_partial());
      check(consumed() == fed);
    }
  }
  decoder.expire_partial();
  drain(decoder, bytes, items);
  check(!decoder.holds_partial());
  check(consumed() == bytes.size());
  check(items.size() <= bytes.size());  // every item takes at least one byte
  return items;
}

// A terminal string made of the input's bytes that can stand in one, ended by BEL or ST.
std::string string_of(std::string_view bytes) {
  constexpr std::string_view introducers = "]P_^X";
  std::string text = "\x1b";
  text += introducers[bytes.size() % introducers.size()];
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7F && byte != 0xC2) text += c;
  }
  text += bytes.size() % 2 == 0 ? "\a" : "\x1b\\";
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::uint64_t seed = seed_of(data, size);
  KeyDecoder decoder;
  const std::vector<DecodedInput> items = decode(decoder, bytes, seed);

  const std::string string = string_of(bytes);
  KeyDecoder after_string;
  after_string.feed(string);
  check(!after_string.next() && !after_string.holds_partial());
  check(after_string.bytes_consumed() == string.size());
  check(decode(after_string, bytes, seed) == items);
  return 0;
}
