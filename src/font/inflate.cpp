/*
 * Decompresses DEFLATE data held in memory into a byte vector. One Inflater lives for one call and
 * carries the read position, the bits not yet used and the output. run() takes the blocks in turn:
 * stored() copies bytes, while fixed() and dynamic() supply two Huffman codes and hand them to
 * codes(), which writes the output. The output also serves as the history that copies reach back
 * into, so it has to persist from block to block. An error ends the run at once and is returned in
 * place of the output.
 */
#include "font/inflate.hpp"

#include <array>
#include <optional>

namespace tivora {
namespace {

constexpr int max_code_bits = 15;
constexpr int literal_length_codes = 288;  // 286 and 287 take part in the code but never occur
constexpr int distance_codes = 30;
constexpr std::size_t window = 32768;  // the farthest a distance reaches back

// A Huffman code in canonical form: how many codes there are of each length, and the symbols in
// the order of their codes. Decoding walks the lengths one bit at a time, which for a font of a
// few kilobytes is fast enough and has no table to build wrongly.
struct Huffman {
  std::array<std::uint16_t, max_code_bits + 1> count{};
  std::array<std::uint16_t, literal_length_codes> symbol{};
};

// Builds the code from the bit length of each symbol (0: the symbol is not used). An
// over-subscribed set of lengths is an error; an incomplete one is allowed only for the literal
// and distance codes (`single_allowed`) when it has a single code of one bit, as RFC 1951 permits.
std::optional<InflateError> build(Huffman& h, const std::uint8_t* lengths, int n,
                                  bool single_allowed = true) {
  h.count.fill(0);
  for (int s = 0; s < n; ++s) ++h.count[lengths[s]];
  // count[0] holds the unused symbols. With all of them unused, decode() finds no match at any
  // length and returns -2, so a block of literals alone can do without distance codes.
  if (h.count[0] == n) return std::nullopt;  // no codes: decoding with it is an error later
  // Codes still free at the current length: each further bit doubles them and each symbol takes
  // one. Lengths 1, 2, 2 give 2 - 1 = 1, then 2 - 2 = 0, a complete code; lengths 1, 1, 1 give 2 -
  // 3 = -1.
  int left = 1;
  for (std::size_t bits = 1; bits <= max_code_bits; ++bits) {
    left <<= 1;
    left -= h.count[bits];
    if (left < 0) return InflateError{"over-subscribed Huffman code"};
  }
  // Where the symbols of each length begin in `symbol`. Lengths {2, 1, 2} give offset[1] = 0 and
  // offset[2] = 1, so `symbol` becomes {1, 0, 2}. Going through the symbols in rising order keeps
  // those of equal length sorted, which the canonical form requires.
  std::array<std::uint16_t, max_code_bits + 1> offset{};
  for (std::size_t bits = 1; bits < max_code_bits; ++bits) offset[bits + 1] = offset[bits] + h.count[bits];
  for (int s = 0; s < n; ++s) {
    if (lengths[s] != 0) h.symbol[offset[lengths[s]]++] = static_cast<std::uint16_t>(s);
  }
  // This check stays after the filling of the tables: fixed() uses its distance code although it
  // is incomplete.
  if (left > 0 && !(single_allowed && n - h.count[0] == 1 && h.count[1] == 1))
    return InflateError{"incomplete Huffman code"};
  return std::nullopt;
}

class Inflater {
 public:
  // The input is only viewed, so its bytes must outlive the Inflater.
  Inflater(std::span<const std::uint8_t> in, std::size_t max_output) : in_(in), max_output_(max_output) {}

  std::optional<InflateError> run() {
    bool last = false;
    while (!last) {
      std::uint32_t header;
      if (!bits(3, header)) return ended();
      // The lowest bit marks the final block and the two above it give the type: a header of 5
      // (binary 101) is a final block with dynamic codes.
      last = (header & 1) != 0;
      std::optional<InflateError> error;
      switch (header >> 1) {
        case 0: error = stored(); break;
        case 1: error = fixed(); break;
        case 2: error = dynamic(); break;
        default: return InflateError{"invalid block type"};
      }
      if (error) return error;
    }
    return std::nullopt;
  }

  std::vector<std::uint8_t>& output() { return out_; }
  std::size_t used() const { return position_; }  // the partly read last byte counts whole

 private:
  static InflateError ended() { return InflateError{"compressed data ends early"}; }

  // Takes the next `need` bits, lowest first. Bytes are loaded only while bits are lacking, so
  // fewer than 8 remain afterwards; stored() and used() rely on that to find the byte boundary.
  // Zero bits succeed with value 0 even at the end of the input. On failure `value` is not set.
  bool bits(int need, std::uint32_t& value) {
    while (bit_count_ < need) {
      if (position_ == in_.size()) return false;
      // The new byte goes above the bits already held. With 101 held and 5 needed, a byte 0x06
      // makes the buffer 0x35: the value is 0x15 and 6 bits remain.
      bit_buffer_ |= std::uint32_t{in_[position_++]} << bit_count_;
      bit_count_ += 8;
    }
    value = bit_buffer_ & ((std::uint32_t{1} << need) - 1);
    bit_buffer_ >>= need;
    bit_count_ -= need;
    return true;
  }

  std::optional<InflateError> put(std::uint8_t byte) {
    if (out_.size() == max_output_) return InflateError{"decompressed data too large"};
    out_.push_back(byte);
    return std::nullopt;
  }

  std::optional<InflateError> stored() {
    bit_buffer_ = 0;  // the rest of the current byte is padding
    bit_count_ = 0;
    // position_ never passes the size, so the subtraction cannot wrap; the same form serves for
    // the block's length below.
    if (in_.size() - position_ < 4) return ended();
    const unsigned length = in_[position_] | (unsigned{in_[position_ + 1]} << 8);
    const unsigned complement = in_[position_ + 2] | (unsigned{in_[position_ + 3]} << 8);
    position_ += 4;
    // The inversion also sets the upper bits of the unsigned, hence the mask: length 5 comes with
    // complement 0xFFFA, whose inverse is 5 in the low 16 bits.
    if (length != (~complement & 0xFFFFu))
      return InflateError{"stored block length does not match its complement"};
    if (in_.size() - position_ < length) return ended();
    if (max_output_ - out_.size() < length) return InflateError{"decompressed data too large"};
    out_.insert(out_.end(), in_.begin() + static_cast<std::ptrdiff_t>(position_),
                in_.begin() + static_cast<std::ptrdiff_t>(position_ + length));
    position_ += length;
    return std::nullopt;
  }

  // The next symbol of a code, or -1 at the end of the input, -2 for a code it does not hold.
  int decode(const Huffman& h) {
    int code = 0;   // the bits read so far
    int first = 0;  // the first code of the current length
    int index = 0;  // the index of that code's symbol
    // Code bits arrive highest first, unlike the numbers bits() reads whole. With lengths {2, 1,
    // 2} and input bits 1, 1: at length 1, code 1 is past the single code 0, so index becomes 1
    // and first becomes 2; at length 2, code 3 lies within the two codes from 2, giving symbol[1 +
    // 1] = 2.
    for (std::size_t length = 1; length <= max_code_bits; ++length) {
      std::uint32_t bit;
      if (!bits(1, bit)) return -1;
      code |= static_cast<int>(bit);
      const int count = h.count[length];
      // Not negative: code >= first holds from the start and after every step.
      if (code - count < first) return h.symbol[static_cast<std::size_t>(index + (code - first))];
      index += count;
      first = (first + count) << 1;
      code <<= 1;
    }
    return -2;
  }

  std::optional<InflateError> codes(const Huffman& literals, const Huffman& distances) {
    // A length is its base plus the value of its extra bits: symbol 266 is entry 9, base 13 with
    // one extra bit, so 13 or 14. Distances work alike: code 10 has base 33 and 4 extra bits, so
    // 33 to 48.
    static constexpr std::array<std::uint16_t, 29> length_base{3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                               15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                               67, 83, 99, 115, 131, 163, 195, 227, 258};
    static constexpr std::array<std::uint8_t, 29> length_extra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                               2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    static constexpr std::array<std::uint16_t, 30> distance_base{
        1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
        193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
    static constexpr std::array<std::uint8_t, 30> distance_extra{
        0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
    for (;;) {
      int symbol = decode(literals);
      if (symbol == -1) return ended();
      if (symbol < 0) return InflateError{"invalid literal or length code"};
      if (symbol < 256) {
        if (auto error = put(static_cast<std::uint8_t>(symbol))) return error;
        continue;
      }
      if (symbol == 256) return std::nullopt;
      symbol -= 257;
      // Symbols 286 and 287 of the fixed code end here, before they can index past the tables.
      if (symbol >= 29) return InflateError{"invalid length code"};
      const auto length_code = static_cast<std::size_t>(symbol);
      std::uint32_t extra;
      if (!bits(length_extra[length_code], extra)) return ended();
      const std::size_t length = length_base[length_code] + extra;
      symbol = decode(distances);
      if (symbol == -1) return ended();
      if (symbol < 0 || symbol >= distance_codes) return InflateError{"invalid distance code"};
      const auto distance_code = static_cast<std::size_t>(symbol);
      if (!bits(distance_extra[distance_code], extra)) return ended();
      const std::size_t distance = distance_base[distance_code] + extra;
      // A distance is at least 1, so once it is no larger than the output, the copy below reads an
      // existing byte.
      if (distance > out_.size() || distance > window)
        return InflateError{"distance reaches back before the start"};
      if (max_output_ - out_.size() < length) return InflateError{"decompressed data too large"};
      // Byte by byte: a copy may overlap the bytes it makes.
      for (std::size_t i = 0; i < length; ++i) out_.push_back(out_[out_.size() - distance]);
    }
  }

  std::optional<InflateError> fixed() {
    // Built on the first call and then shared by all Inflaters, which only read it.
    static const auto tables = [] {
      std::array<std::uint8_t, literal_length_codes + distance_codes> lengths{};
      std::size_t s = 0;
      for (; s < 144; ++s) lengths[s] = 8;
      for (; s < 256; ++s) lengths[s] = 9;
      for (; s < 280; ++s) lengths[s] = 7;
      for (; s < literal_length_codes; ++s) lengths[s] = 8;
      for (; s < literal_length_codes + distance_codes; ++s) lengths[s] = 5;
      std::pair<Huffman, Huffman> t;
      build(t.first, lengths.data(), literal_length_codes);
      // Only 30 of the 32 five-bit codes are given out, so build() reports an incomplete code, and
      // that result is left unused. The tables are filled by then, and decode() finds no symbol
      // for the two spare codes.
      build(t.second, lengths.data() + literal_length_codes, distance_codes);
      return t;
    }();
    return codes(tables.first, tables.second);
  }

  std::optional<InflateError> dynamic() {
    static constexpr std::array<std::uint8_t, 19> order{16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                        11, 4,  12, 3, 13, 2, 14, 1, 15};
    std::uint32_t literal_count, distance_count, length_count;
    // The order of these reads is the order in the stream. The largest length_count is 15 + 4 =
    // 19, the size of `order`.
    if (!bits(5, literal_count) || !bits(5, distance_count) || !bits(4, length_count)) return ended();
    literal_count += 257;
    distance_count += 1;
    length_count += 4;
    if (literal_count > 286 || distance_count > distance_codes)
      return InflateError{"too many codes in a block"};

    std::array<std::uint8_t, literal_length_codes + distance_codes> lengths{};
    for (std::uint32_t i = 0; i < length_count; ++i) {
      std::uint32_t length;
      if (!bits(3, length)) return ended();
      lengths[order[i]] = static_cast<std::uint8_t>(length);
    }
    Huffman code_lengths;
    // The array serves first for the 19 lengths of the code length code; those not sent stay 0.
    if (auto error = build(code_lengths, lengths.data(), 19, false)) return error;

    // Literal and distance lengths form one run, so a repeat may cross from the first set into the
    // second.
    const std::uint32_t total = literal_count + distance_count;
    lengths.fill(0);
    for (std::uint32_t i = 0; i < total;) {
      const int symbol = decode(code_lengths);
      if (symbol == -1) return ended();
      if (symbol < 0) return InflateError{"invalid code length code"};
      if (symbol < 16) {
        lengths[i++] = static_cast<std::uint8_t>(symbol);
        continue;
      }
      // Stays 0 for symbols 17 and 18, which repeat zeros: 3 to 10 and 11 to 138 of them. Symbol
      // 16 repeats the previous length 3 to 6 times.
      std::uint8_t repeated = 0;
      std::uint32_t times;
      if (symbol == 16) {
        if (i == 0) return InflateError{"code length repeat with no length before it"};
        repeated = lengths[i - 1];
        if (!bits(2, times)) return ended();
        times += 3;
      } else if (symbol == 17) {
        if (!bits(3, times)) return ended();
        times += 3;
      } else {
        if (!bits(7, times)) return ended();
        times += 11;
      }
      // Checked before writing, so i never passes `total`, which is at most 286 + 30 and fits the
      // array.
      if (total - i < times) return InflateError{"code lengths run past their count"};
      while (times-- > 0) lengths[i++] = repeated;
    }
    // At least 257 literal lengths were read, so entry 256 is a literal length. Without a code for
    // it, codes() could never end the block normally.
    if (lengths[256] == 0) return InflateError{"block has no end code"};

    Huffman literals, distances;
    if (auto error = build(literals, lengths.data(), static_cast<int>(literal_count))) return error;
    if (auto error = build(distances, lengths.data() + literal_count, static_cast<int>(distance_count)))
      return error;
    return codes(literals, distances);
  }

  std::span<const std::uint8_t> in_;
  std::size_t max_output_;
  std::size_t position_ = 0;
  // The low bit_count_ bits are unread input and those above are zero, as bits() needs when it ORs
  // in a byte.
  std::uint32_t bit_buffer_ = 0;
  int bit_count_ = 0;
  std::vector<std::uint8_t> out_;
};

}  // namespace

InflateResult inflate_stream(std::span<const std::uint8_t> data, std::size_t max_output, std::size_t& used) {
  Inflater inflater(data, max_output);
  const auto error = inflater.run();
  // Set on failure too, then showing how far reading got.
  used = inflater.used();
  if (error) return *error;
  return std::move(inflater.output());
}

InflateResult inflate(std::span<const std::uint8_t> data, std::size_t max_output) {
  std::size_t used = 0;
  auto result = inflate_stream(data, max_output, used);
  // An error of the stream itself takes precedence over leftover bytes.
  if (std::holds_alternative<std::vector<std::uint8_t>>(result) && used != data.size()) {
    return InflateError{"data after the end of the compressed stream"};
  }
  return result;
}

}  // namespace tivora
