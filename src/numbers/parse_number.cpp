#include "numbers/parse_number.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "common/run_error.hpp"
#include "numbers/decimal_to_double.hpp"

namespace tivora {

namespace {

constexpr std::size_t field_limit = 255;  // characters examined from the start of a field
constexpr int significand_digits = 18;    // significant digits kept in M
constexpr int exponent_limit = 32767;     // the exponent part saturates here, in magnitude

// 10^n for n = 0..18: the weights of digits read eight at a time, and the divisors of short fields.
constexpr std::array<std::uint64_t, 19> powers_of_ten_u64 = [] {
  std::array<std::uint64_t, 19> table{};
  std::uint64_t p = 1;
  for (auto& entry : table) {
    entry = p;
    p *= 10;
  }
  return table;
}();

// The line as the field sees it: cut at the field limit, read at `at`. `peek` gives end_of_line
// past the end, so no scan can run off the line.
struct Scanner {
  std::string_view text;
  std::size_t at = 0;

  int peek() const {
    return at < text.size() ? static_cast<unsigned char>(text[at]) : ParsedNumber::end_of_line;
  }
};

// As one test of a bit in a mask of the three codes.
constexpr bool is_blank(int c) {
  constexpr std::uint64_t blanks =
      (std::uint64_t{1} << ' ') | (std::uint64_t{1} << '\t') | (std::uint64_t{1} << '\n');
  return static_cast<unsigned>(c) <= ' ' && ((blanks >> c) & 1) != 0;
}
// Inside a decimal number a carriage return is ignored as well.
constexpr bool is_decimal_blank(int c) { return is_blank(c) || c == '\r'; }
constexpr bool is_digit(int c) { return c >= '0' && c <= '9'; }
constexpr int upper(int c) { return c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c; }

void skip_blanks(Scanner& s) {
  while (is_blank(s.peek())) ++s.at;
}

void skip_decimal_blanks(Scanner& s) {
  while (is_decimal_blank(s.peek())) ++s.at;
}

// What the type mark needs to know about the number it follows.
struct Number {
  double value = 0.0;
  bool integer_form = false;
};

// The working values of a decimal field.
struct DecimalField {
  std::uint64_t significand = 0;  // first 18 significant digits, not yet filled to 18
  int digits_kept = 0;
  int point_offset = 0;  // |mantissa| = 0.d1 d2 ... * 10^point_offset
  int exponent = 0;      // saturated at +-32767
  bool minus_sign = false;
  bool has_digit = false;
  bool has_point = false;
  bool has_exponent_letter = false;
};

// Eight bytes as one word, the first byte lowest.
std::uint64_t load_eight(const char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  if constexpr (std::endian::native == std::endian::big) {
    std::uint64_t reversed = 0;
    for (int i = 0; i < 8; ++i, word >>= 8) reversed = (reversed << 8) | (word & 0xFF);
    word = reversed;
  }
  return word;
}

// The bytes from p to end, at most eight, as one word, the first byte lowest and zeros after the
// last: from four bytes on, two loads of four that overlap where there are fewer than eight; below
// four, the first, middle and last byte, which cover them all.
std::uint64_t load_up_to_eight(const char* p, const char* end) {
  const auto n = static_cast<std::size_t>(end - p);
  if (n >= 8) return load_eight(p);
  const auto byte = [p](std::size_t i) { return std::uint64_t{static_cast<unsigned char>(p[i])}; };
  if (n >= 4) {
    std::uint64_t first = 0;
    std::uint64_t last = 0;
    for (std::size_t i = 0; i < 4; ++i) {
      first |= byte(i) << (8 * i);
      last |= byte(n - 4 + i) << (8 * i);
    }
    return first | (last << (8 * (n - 4)));
  }
  if (n == 0) return 0;
  return byte(0) | (byte(n / 2) << (8 * (n / 2))) | (byte(n - 1) << (8 * (n - 1)));
}

constexpr std::uint64_t in_every_byte(std::uint8_t byte) { return std::uint64_t{0x0101010101010101} * byte; }

// How many bytes of the word, from the first, are digits. Subtracting "0" sets the top bit of a
// byte below "0", adding 0x46 sets it in one above "9", and the bytes from 0x80 on have it already.
// The borrows and carries that leave a byte change only later bytes, which do not count behind the
// first byte that is not a digit.
int leading_digit_count(std::uint64_t word) {
  const std::uint64_t not_digit =
      (word | (word + in_every_byte(0x46)) | (word - in_every_byte('0'))) & in_every_byte(0x80);
  // Moved to the lowest bit of each byte, with a guard in bit 63: the lowest bit set is bit 8i for
  // the first byte i that is not a digit, or the guard when all are, so (bit + 1) / 8 is i or 8.
  return (std::countr_zero((not_digit >> 7) | (std::uint64_t{1} << 63)) + 1) / 8;
}

// The value of the first `count` digits of the word. Moved to its end behind zero digits, they are
// read as eight, combining neighbours in pairs: bytes to 2-digit, 4-digit and the 8-digit number.
std::uint64_t value_of_leading_digits(std::uint64_t word, int count) {
  const int half_shift = 32 - 4 * count;  // shifted twice: 64 bits is beyond one shift
  std::uint64_t digits = ((word - in_every_byte('0')) << half_shift) << half_shift;
  digits = digits * 10 + (digits >> 8);  // each even byte: 10 * its digit + the next
  constexpr std::uint64_t pairs = 0x000000FF000000FF;
  constexpr std::uint64_t high = 100 + (std::uint64_t{1000000} << 32);
  constexpr std::uint64_t low = 1 + (std::uint64_t{10000} << 32);
  return (((digits & pairs) * high) + (((digits >> 16) & pairs) * low)) >> 32;
}

// A run of digits after the first significant one: the first 18 go into M; the digits of the whole
// part move the point.
void take_significant_digits(Scanner& s, DecimalField& f) {
  const std::size_t from = s.at;
  for (int c; is_digit(c = s.peek()); ++s.at) {
    if (f.digits_kept < significand_digits) {
      f.significand = f.significand * 10 + static_cast<unsigned>(c - '0');
      ++f.digits_kept;
    }
  }
  if (!f.has_point) f.point_offset += static_cast<int>(s.at - from);
}

// Sign and mantissa: digits with at most one point. A second point ends the mantissa; it is
// taken into the field only when no digit came before it. Zeros before the first significant
// digit only move the point; the first 18 significant digits form M, later ones only move it.
void scan_mantissa(Scanner& s, DecimalField& f) {
  skip_decimal_blanks(s);
  if (s.peek() == '+' || s.peek() == '-') {
    f.minus_sign = s.peek() == '-';
    ++s.at;
  }
  int c;
  for (;; ++s.at) {
    c = s.peek();
    if (c == '0') {
      f.has_digit = true;
      if (f.has_point) --f.point_offset;
    } else if (c == '.' && !f.has_point) {
      f.has_point = true;
    } else if (!is_decimal_blank(c)) {
      break;
    }
  }
  for (;;) {
    take_significant_digits(s, f);
    c = s.peek();
    if (c == '.' && !f.has_point) {
      f.has_point = true;
    } else if (!is_decimal_blank(c)) {
      break;
    }
    ++s.at;
  }
  f.has_digit = f.has_digit || f.digits_kept > 0;
  if (c == '.' && !f.has_digit) ++s.at;
}

// Exponent part: "E" or "D", an optional sign, then digits; missing digits give 0.
void scan_exponent(Scanner& s, DecimalField& f) {
  skip_decimal_blanks(s);
  const int letter = upper(s.peek());
  if (letter != 'E' && letter != 'D') return;
  f.has_exponent_letter = true;
  ++s.at;
  skip_decimal_blanks(s);
  bool negative = false;
  if (s.peek() == '+' || s.peek() == '-') {
    negative = s.peek() == '-';
    ++s.at;
  }
  int magnitude = 0;
  for (;; ++s.at) {
    const int c = s.peek();
    if (is_digit(c)) {
      magnitude = std::min(magnitude * 10 + (c - '0'), exponent_limit);
    } else if (!is_decimal_blank(c)) {
      break;
    }
  }
  f.exponent = negative ? -magnitude : magnitude;
}

// A run of digits appended to the digits of m, and where it ended: one by one, or eight bytes at a
// time while the text has them. More than 19 digits in all overflow the value; the caller counts
// them.
struct DigitRun {
  const char* end;
  std::uint64_t value;
};

inline DigitRun take_each_digit(const char* p, const char* end, std::uint64_t m) {
  for (; p != end; ++p) {
    const unsigned digit = static_cast<unsigned char>(*p) - unsigned{'0'};
    if (digit > 9) break;
    m = m * 10 + digit;
  }
  return {p, m};
}

// In line like the other small steps of the common field: a call costs more than they do.
inline DigitRun take_digits(const char* p, const char* end, std::uint64_t m) {
  while (end - p >= 8) {
    const std::uint64_t word = load_eight(p);
    const int count = leading_digit_count(word);
    m = m * powers_of_ten_u64[static_cast<std::size_t>(count)] + value_of_leading_digits(word, count);
    p += count;
    if (count < 8) return {p, m};
  }
  return take_each_digit(p, end, m);
}

// The digits of an exponent part, which ends the field as a rule and has one to five digits: a
// word of what is left of the text tells their count without a loop over them.
inline DigitRun take_exponent_digits(const char* p, const char* end) {
  const std::uint64_t word = load_up_to_eight(p, end);
  const int count = leading_digit_count(word);
  if (count == 8) return take_digits(p, end, 0);
  return {p + count, value_of_leading_digits(word, count)};
}

// An optional "+" or "-" at p: whether it is "-", and where the number goes on.
struct Sign {
  bool minus;
  const char* after;
};

// On a branch, for the number's sign: a typed number is mostly positive, and every later read of
// the field waits for a sign worked out without one.
inline Sign take_sign(const char* p, const char* end) {
  if (p != end && (*p == '-' || *p == '+')) return {*p == '-', p + 1};
  return {false, p};
}

// Without a branch, for the exponent's sign, which is as likely either way, and after which only
// the exponent's digits are left to read.
inline Sign take_either_sign(const char* p, const char* end) {
  const int c = p != end ? *p : 0;
  return {c == '-', p + (c == '-' || c == '+')};
}

const char* skip_zeros(const char* p, const char* end) {
  while (p != end && *p == '0') ++p;
  return p;
}

// The common field, with no blank in it: an optional sign, digits with at most one point, and an
// optional exponent part, read in one pass. It gives up, leaving the scanner where it was, when a
// blank or carriage return stops it (there may be more of the number behind it), when a second
// point follows a mantissa without digits (the field takes that point in), or at more than 18
// significant digits; the general scanner then reads the field.
bool scan_plain_decimal(Scanner& s, DecimalField& f) {
  const char* p = s.text.data() + s.at;
  const char* const end = s.text.data() + s.text.size();
  const Sign sign = take_sign(p, end);
  f.minus_sign = sign.minus;
  p = sign.after;

  const char* const whole = p;
  const char* const whole_significant = skip_zeros(p, end);
  // The whole part is short, a single digit in scientific notation: eight at a time would not pay.
  const DigitRun whole_digits = take_each_digit(whole_significant, end, 0);
  p = whole_digits.end;
  f.significand = whole_digits.value;
  std::ptrdiff_t significant = p - whole_significant;
  f.point_offset = static_cast<int>(significant);
  f.has_digit = p != whole;
  if (p != end && *p == '.') {
    f.has_point = true;
    const char* const fraction = ++p;
    if (significant == 0) {
      p = skip_zeros(p, end);
      f.point_offset = -static_cast<int>(p - fraction);
    }
    const char* const fraction_significant = p;
    const DigitRun fraction_digits = take_digits(p, end, f.significand);
    p = fraction_digits.end;
    f.significand = fraction_digits.value;
    significant += p - fraction_significant;
    f.has_digit = f.has_digit || p != fraction;
  }
  if (significant > significand_digits) return false;
  f.digits_kept = static_cast<int>(significant);

  if (p != end && (upper(*p) == 'E' || upper(*p) == 'D')) {
    f.has_exponent_letter = true;
    const Sign exponent_sign = take_either_sign(p + 1, end);
    const char* const exponent_digits = skip_zeros(exponent_sign.after, end);
    const DigitRun run = take_exponent_digits(exponent_digits, end);
    p = run.end;
    // Up to five digits the value tells whether the limit is reached; more always reach it.
    const std::uint64_t limit = exponent_limit;
    const int magnitude =
        static_cast<int>(run.end - exponent_digits > 5 ? limit : std::min(run.value, limit));
    f.exponent = magnitude * (exponent_sign.minus ? -1 : 1);
  }
  if (p != end && (is_decimal_blank(*p) || (*p == '.' && !f.has_digit))) return false;
  s.at = static_cast<std::size_t>(p - s.text.data());
  return true;
}

// A field of at most 15 significant digits and at most two decimal places is read with one
// division, which gives exactly what the scaling and the rounding give. Its value is x = N / 10^q
// with q <= 2 and N < 10^15 < 2^50; let 2^e <= x < 2^(e+1), so e <= 49. The scaling of M by
// 10^k, k in -19 ... -3, takes at most two inexact powers of ten and two rounded products (|k| has
// at most two octal digits), so its result v is within 4 * 2^-64 relative:
// |v - x| < 2^-61.9 * 2^(e+1) = 2^(e-60.9). A midpoint m between doubles that near x is an odd
// multiple of 2^f with e - 54 <= f <= e - 53, so f <= -4 and N * 2^-f is an integer; hence
// x - m = (N * 2^-f - odd * 10^q) * 2^f / 10^q is a multiple of 2^f / 10^q. It is not 0, as x has
// too few significant bits to be a midpoint. Hence |x - m| >= 2^(e-54) / 100 > 2^(e-60.7) >
// |v - x|: no midpoint lies between x and v, and v rounds to the double nearest to x, the
// correctly rounded quotient N / 10^q.
constexpr int direct_digits = 15;
constexpr int direct_places = 2;
constexpr double direct_divisors[direct_places + 1] = {1.0, 10.0, 100.0};

// The value of the field: M * 10^k in Extended, rounded once to a double; where one wide product
// is sure to give the same bits, that product.
double decimal_value(const DecimalField& f) {
  if (f.significand == 0) return 0.0;  // no non-zero digit: +0, also after "-"
  const int places = f.digits_kept - f.point_offset - f.exponent;
  if (f.digits_kept <= direct_digits && places >= 0 && places <= direct_places) {
    // Through a signed conversion, which needs no test of the top bit: N < 10^15. The sign goes
    // on before the division, which gives -(N / 10^q) for -N: the division waits for nothing more.
    const auto n = static_cast<std::int64_t>(f.significand);
    double x = static_cast<double>(f.minus_sign ? -n : n);
    if (places != 0) x /= direct_divisors[static_cast<std::size_t>(places)];
    return x;
  }
  double value;
  if (one_product_decimal_to_double(f.significand, -places, f.minus_sign, value)) return value;
  const DoubleRounding rounded =
      scaled_decimal_to_double(f.significand, f.digits_kept, -places, f.minus_sign);
  if (rounded.overflow) throw RunError(error::overflow);
  return rounded.value;
}

// Digits only, no point and no exponent letter, and a value within 32 bits. Such a value has at
// most ten digits and is exact in the double, and rounding keeps larger ones outside the bounds.
bool decimal_integer_form(const DecimalField& f, double value) {
  if (!f.has_digit || f.has_point || f.has_exponent_letter) return false;
  return value >= -2147483648.0 && value <= 2147483647.0;
}

// Out of line, as the rare path: in line, it would take registers from the common field.
[[gnu::noinline]] DecimalField scan_general_decimal(Scanner& s) {
  DecimalField f;
  scan_mantissa(s, f);
  scan_exponent(s, f);
  return f;
}

Number read_decimal(Scanner& s) {
  DecimalField f;
  if (!scan_plain_decimal(s, f)) f = scan_general_decimal(s);
  const double value = decimal_value(f);
  return {value, decimal_integer_form(f, value)};
}

// The digit's value in the base, or -1 when the character is not a digit of it.
int based_digit(int c, unsigned base) {
  if (is_digit(c)) return static_cast<unsigned>(c - '0') < base ? c - '0' : -1;
  c = upper(c);
  if (base == 16 && c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "&H" hexadecimal, "&O" or "&" alone octal. Blanks end it. A number with more digits than fit in
// 32 bits keeps its low 32 bits (the digits shifted out are lost) and is not in integer form.
[[gnu::noinline]] Number read_based(Scanner& s) {
  ++s.at;  // the "&"
  unsigned base = 8;
  const int prefix = upper(s.peek());
  if (prefix == 'H') {
    base = 16;
    ++s.at;
  } else if (prefix == 'O') {
    ++s.at;
  }
  bool minus = false;
  if (s.peek() == '+' || s.peek() == '-') {
    minus = s.peek() == '-';
    ++s.at;
  }
  std::uint64_t digits = 0;
  bool has_digit = false;
  bool beyond_32_bits = false;
  for (int d; (d = based_digit(s.peek(), base)) >= 0; ++s.at) {
    has_digit = true;
    digits = digits * base + static_cast<unsigned>(d);
    if (digits > 0xFFFFFFFFu) {
      beyond_32_bits = true;
      digits &= 0xFFFFFFFFu;
    }
  }
  const std::uint32_t result =
      minus ? 0u - static_cast<std::uint32_t>(digits) : static_cast<std::uint32_t>(digits);
  const auto as_32 = static_cast<std::int32_t>(result);
  const bool long_mark = s.peek() == '&';
  // Without "&" or "-", up to FFFF is a 16-bit two's-complement number: &HFFFF is -1.
  const double value =
      (!long_mark && !minus && result <= 0xFFFFu) ? static_cast<std::int16_t>(result) : as_32;
  const bool sign_shown = minus ? as_32 <= 0 : as_32 >= 0;
  return {value, has_digit && !beyond_32_bits && sign_shown};
}

// "#" and "!" always fit; "%" needs a whole number of 16 bits, "&" one of 32 bits.
void take_type_mark(Scanner& s, const Number& n) {
  switch (s.peek()) {
    case '%':
      if (!n.integer_form || n.value < -32768.0 || n.value > 32767.0) throw RunError(error::type_mismatch);
      break;
    case '&':
      if (!n.integer_form) throw RunError(error::type_mismatch);
      break;
    case '#':
    case '!': break;
    default: return;
  }
  ++s.at;
}

}  // namespace

ParsedNumber parse_number(std::string_view line, std::size_t position) {
  position = std::min(position, line.size());
  Scanner s{std::string_view(line.data(), position + std::min(field_limit, line.size() - position)),
            position};
  skip_blanks(s);
  const Number number = s.peek() == '&' ? read_based(s) : read_decimal(s);
  take_type_mark(s, number);
  skip_blanks(s);

  ParsedNumber parsed;
  parsed.value = number.value;
  parsed.next_char = upper(s.peek());
  parsed.next_position = parsed.next_char == ParsedNumber::end_of_line ? s.at : s.at + 1;
  return parsed;
}

}  // namespace tivora
