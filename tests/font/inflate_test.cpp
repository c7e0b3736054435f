#include "font/inflate.hpp"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "font_files.hpp"

namespace tivora {
namespace {

using test::Bytes;

Bytes bytes_of(std::string_view text) { return Bytes(text.begin(), text.end()); }

// The "error: " prefix lets an unexpected failure show its message in the failed comparison
// instead of throwing from std::get.
std::string text_of(const InflateResult& result) {
  if (const auto* error = std::get_if<InflateError>(&result)) return "error: " + error->message;
  const auto& out = std::get<Bytes>(result);
  return std::string(out.begin(), out.end());
}

// Gives "1 4 9 ... 3481", 59 squares and 251 characters. dynamic_block must decode to exactly this
// text, so the range and the separators cannot change without new compressed bytes.
std::string squares() {
  std::string text;
  for (int i = 1; i < 60; ++i) text += (i > 1 ? " " : "") + std::to_string(i * i);
  return text;
}

// Made with a DEFLATE compressor at its best level: a block of fixed codes, and one of dynamic
// codes with back references.
const Bytes fixed_block{0x0B, 0xC9, 0x48, 0x55, 0x08, 0x2E, 0x2C, 0x4D, 0x2C, 0x4A, 0x55, 0xC8,
                        0x4F, 0x53, 0x30, 0x34, 0x52, 0xB0, 0x55, 0x30, 0x34, 0x31, 0x01, 0x00};
const Bytes dynamic_block{
    0x15, 0x8E, 0xC1, 0x01, 0xC0, 0x30, 0x08, 0x02, 0x57, 0x61, 0x84, 0xA0, 0xD4, 0xC4, 0xFD, 0x17, 0x2B,
    0xBC, 0x4C, 0xF4, 0xC4, 0x23, 0x84, 0x05, 0x07, 0xF5, 0xA1, 0x07, 0x5A, 0x8C, 0xF0, 0x08, 0x9E, 0x03,
    0x96, 0xAB, 0xE4, 0xA9, 0x89, 0x35, 0x62, 0xA6, 0x3E, 0xD7, 0xB7, 0xE8, 0x92, 0x79, 0x42, 0xE6, 0x24,
    0xD7, 0x27, 0x7C, 0xB5, 0xF8, 0xEE, 0x60, 0xCC, 0x8D, 0xEB, 0xF5, 0xFF, 0xBA, 0xFF, 0x3C, 0x5F, 0x73,
    0x3B, 0xC9, 0xF5, 0x22, 0x8F, 0x13, 0x48, 0x47, 0x31, 0x99, 0x2C, 0x87, 0xB3, 0x73, 0x45, 0x39, 0xF7,
    0xE5, 0xEE, 0x44, 0x60, 0x62, 0x72, 0x6D, 0xC4, 0xA7, 0x38, 0xD8, 0xB0, 0x4E, 0x2C, 0x18, 0xE3, 0x3A,
    0x8B, 0xEA, 0x23, 0x94, 0x0E, 0x6D, 0xE6, 0x8D, 0x9A, 0xBC, 0x6E, 0x7A, 0x2F, 0xD3, 0x35, 0xD7, 0xD9,
    0x68, 0xE7, 0x47, 0xDA, 0xE6, 0xED, 0xBC, 0xD6, 0xE3, 0x0F};

// A stored block, not final: the header bits, LEN and NLEN, the bytes.
Bytes stored_block(std::string_view text, bool final) {
  // Bit 0 of the first byte marks the final block; the zero bits above it are the stored type and
  // the padding up to the byte boundary. "abc" as a final block gives 01 03 00 FC FF, then the
  // text. LEN has 16 bits, so the text must stay below 65536 bytes.
  Bytes out{static_cast<std::uint8_t>(final ? 1 : 0), static_cast<std::uint8_t>(text.size()),
            static_cast<std::uint8_t>(text.size() >> 8), static_cast<std::uint8_t>(~text.size()),
            static_cast<std::uint8_t>(~text.size() >> 8)};
  for (const char c : text) out.push_back(static_cast<std::uint8_t>(c));
  return out;
}

TEST(Inflate, StoredFixedAndDynamicBlocks) {
  EXPECT_EQ(text_of(inflate(fixed_block, 1000)), "The Square of 12 = 144");
  EXPECT_EQ(text_of(inflate(dynamic_block, 1000)), squares());
  // Stored blocks end on a byte boundary, so two can be joined byte by byte. Only the second has
  // the final bit, so the decoder must carry on past the first.
  Bytes two = stored_block("Redo ", false);
  const Bytes second = stored_block("from start", true);
  two.insert(two.end(), second.begin(), second.end());
  EXPECT_EQ(text_of(inflate(two, 1000)), "Redo from start");
  EXPECT_EQ(text_of(inflate(stored_block("", true), 1000)), "");
}

TEST(Inflate, CorruptStreamsAreErrors) {
  Bytes bad_complement = stored_block("abc", true);
  // Index 3 is the low byte of NLEN: FC becomes FD and no longer complements the length 3.
  bad_complement[3] ^= 1;
  // Binary 111: the final bit, then block type 3, which DEFLATE reserves.
  Bytes type_3{0x07};
  Bytes far_back{0x4B, 0x04, 0x42, 0x00};  // fixed codes: a literal, then distance 2 from 1 byte
  Bytes after_end = fixed_block;
  after_end.push_back(0);
  const std::pair<Bytes, std::string> cases[] = {
      {{}, "compressed data ends early"},
      {Bytes(fixed_block.begin(), fixed_block.end() - 2), "compressed data ends early"},
      {Bytes(dynamic_block.begin(), dynamic_block.begin() + 40), "compressed data ends early"},
      {bad_complement, "stored block length does not match its complement"},
      {type_3, "invalid block type"},
      {far_back, "distance reaches back before the start"},
      {after_end, "data after the end of the compressed stream"},
      // Dynamic headers whose 19 code length codes are all of length 1, or all of length 7.
      {{0x05, 0xE0, 0x93, 0x24, 0x49, 0x92, 0x24, 0x49, 0x92, 0x00}, "over-subscribed Huffman code"},
      {{0x05, 0xE0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x03}, "incomplete Huffman code"},
  };
  for (const auto& [data, message] : cases) EXPECT_EQ(text_of(inflate(data, 1000)), "error: " + message);
}

TEST(Inflate, OutputBeyondTheCapIsAnError) {
  // The cap is inclusive: output of exactly that size passes, and one byte less room fails.
  EXPECT_EQ(text_of(inflate(dynamic_block, squares().size())), squares());
  EXPECT_EQ(text_of(inflate(dynamic_block, squares().size() - 1)), "error: decompressed data too large");
  EXPECT_EQ(text_of(inflate(stored_block("12345", true), 4)), "error: decompressed data too large");
}

TEST(Gzip, Crc32IsTheStandardOne) {
  EXPECT_EQ(crc32(bytes_of("123456789")), 0xCBF43926u);
  // The second argument carries the CRC of the preceding bytes, so a checksum taken in pieces
  // equals that of the whole.
  EXPECT_EQ(crc32(bytes_of("56789"), crc32(bytes_of("1234"))), 0xCBF43926u);
}

TEST(Gzip, OptionalHeaderFieldsAreSkipped) {
  const Bytes text = bytes_of("Would you like to Square another number (Y/N) ");
  // Blocks of 7 bytes split the 46 characters into seven stored blocks, the last holding 4.
  EXPECT_EQ(text_of(gunzip(test::gzip_stored(text, 7), 1000)), std::string(text.begin(), text.end()));

  // Extra field, name, comment and header CRC together.
  Bytes file{0x1F, 0x8B, 8, 0x1E, 0, 0, 0, 0, 0, 3, 3, 0, 'x', 'y', 'z', 'n', 0, 'c', 0};
  // The header CRC is the low 16 bits of the CRC-32 of the header bytes before it, so it is
  // computed before its own two bytes are appended.
  const std::uint32_t header_crc = crc32(file);
  file.push_back(static_cast<std::uint8_t>(header_crc));
  file.push_back(static_cast<std::uint8_t>(header_crc >> 8));
  const Bytes plain = test::gzip_stored(text);
  file.insert(file.end(), plain.begin() + 16, plain.end());  // after gzip_stored's header
  EXPECT_EQ(text_of(gunzip(file, 1000)), std::string(text.begin(), text.end()));
  // The header so far takes 19 bytes, so index 19 is the low byte of the stored CRC.
  file[19] ^= 1;
  EXPECT_EQ(text_of(gunzip(file, 1000)), "error: gzip header CRC does not match");
}

TEST(Gzip, AFileThatLiesIsAnError) {
  const Bytes good = test::gzip_stored(bytes_of("1 4 9 16 25"));
  // Works on a copy, so each case differs from the good file in one byte only.
  auto changed = [&](std::size_t at, std::uint8_t value) {
    Bytes b = good;
    b[at] = value;
    return b;
  };
  Bytes trailing = good;
  trailing.push_back(0);
  // The trailer is the last 8 bytes: the CRC, then the length, both low byte first. Writing 12 at
  // size - 4 therefore contradicts the 11 bytes of text. Flags 0x28 keep the file name bit 0x08
  // and add the reserved bit 0x20. Nine bytes are one short of the fixed header.
  const std::pair<Bytes, std::string> cases[] = {
      {changed(good.size() - 8, good[good.size() - 8] ^ 0x01), "gzip CRC does not match the data"},
      {changed(good.size() - 4, 12), "gzip length does not match the data"},
      {changed(2, 7), "gzip compression method is not DEFLATE"},
      {changed(3, 0x28), "gzip header has reserved flags set"},
      {Bytes(good.begin(), good.begin() + 9), "gzip header cut short"},
      {Bytes(good.begin(), good.begin() + 13), "gzip header cut short"},  // inside the file name
      {Bytes(good.begin(), good.end() - 3), "gzip trailer cut short"},
      {trailing, "data after the end of the gzip file"},
      {bytes_of("PK"), "not a gzip file"},
  };
  for (const auto& [data, message] : cases) EXPECT_EQ(text_of(gunzip(data, 1000)), "error: " + message);
}

// What joining gzip files with cat makes: members one after another, read as one stream.
TEST(Gzip, MembersOneAfterAnotherAreJoined) {
  const Bytes first = test::gzip_stored(bytes_of("The Square of "));
  const Bytes second = test::gzip_stored(bytes_of("12 = 144"), 3);
  const Bytes empty = test::gzip_stored(bytes_of(""));
  auto joined = [](std::initializer_list<Bytes> members) {
    Bytes out;
    for (const Bytes& member : members) out.insert(out.end(), member.begin(), member.end());
    return out;
  };
  EXPECT_EQ(text_of(gunzip(joined({first, second}), 1000)), "The Square of 12 = 144");
  EXPECT_EQ(text_of(gunzip(joined({first, empty, second, empty}), 1000)), "The Square of 12 = 144");

  Bytes damaged_second = joined({first, second});
  damaged_second[damaged_second.size() - 8] ^= 1;  // the second member's CRC
  Bytes damaged_first = joined({first, second});
  damaged_first[first.size() - 1] ^= 1;  // the first member's length
  Bytes garbage = joined({first, second});
  garbage.push_back(0);
  Bytes half_magic = joined({first});
  half_magic.push_back(0x1F);
  const std::pair<Bytes, std::string> cases[] = {
      {damaged_second, "gzip CRC does not match the data"},
      {damaged_first, "gzip length does not match the data"},
      {garbage, "data after the end of the gzip file"},
      {half_magic, "data after the end of the gzip file"},
      {joined({first, Bytes(second.begin(), second.begin() + 12)}), "gzip header cut short"},
      {joined({first, Bytes(second.begin(), second.end() - 1)}), "gzip trailer cut short"},
  };
  for (const auto& [data, message] : cases) EXPECT_EQ(text_of(gunzip(data, 1000)), "error: " + message);
  // The cap counts every member's data.
  EXPECT_EQ(text_of(gunzip(joined({first, second}), 21)), "error: decompressed data too large");
  EXPECT_EQ(text_of(gunzip(joined({first, second}), 22)), "The Square of 12 = 144");
}

}  // namespace
}  // namespace tivora
