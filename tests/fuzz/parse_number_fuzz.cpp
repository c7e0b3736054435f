// Invariants of reading a typed line field by field, as line input does: no crash, every field
// ends inside the line, past its start and within the 255 characters it may examine, every value
// is finite, the only errors are "Overflow" and "Type mismatch", and the longest plain decimal at
// the start of the line reads within one unit of the last place of the correctly rounded value of
// the C library, stopping at the character after it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "common/run_error.hpp"
#include "numbers/parse_number.hpp"

namespace {

using tivora::ParsedNumber;

constexpr std::size_t field_limit = 255;  // characters examined from the start of a field
constexpr std::size_t longest_input = 1024;

void check(bool holds) {
  if (!holds) std::abort();
}

// The doubles in order as integers, so neighbours differ by one and both zeros are 0.
std::int64_t ordinal(double x) {
  std::int64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  return bits < 0 ? -(bits & INT64_MAX) : bits;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The length of the longest start of s that the C library reads the same way, the form
// [+-] digits [. digits] [e [+-] digits] with at least one digit in the mantissa; 0 when there is
// none.
std::size_t plain_decimal_length(std::string_view s) {
  std::size_t i = 0;
  auto sign = [&] {
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  };
  auto digits = [&] {
    const std::size_t from = i;
    while (i < s.size() && is_digit(s[i])) ++i;
    return i - from;
  };
  sign();
  std::size_t mantissa = digits();
  if (i < s.size() && s[i] == '.') {
    ++i;
    mantissa += digits();
  }
  if (mantissa == 0) return 0;
  const std::size_t before_exponent = i;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    sign();
    if (digits() == 0) return before_exponent;
  }
  return i;
}

// Whether a character after a plain decimal could still belong to the field: then the field is
// not the plain decimal alone.
bool may_continue_a_field(char c) {
  return is_digit(c) || std::string_view(" \r\n\t.EeDd%&#!").find(c) != std::string_view::npos;
}

// The field at the start of the line against the C library, when it is a plain decimal followed
// by the end of what the field may examine or by a character that ends it.
void compare_with_the_c_library(std::string_view line) {
  const std::string_view field = line.substr(0, field_limit);
  const std::size_t length = plain_decimal_length(field);
  if (length == 0) return;
  int next_char = ParsedNumber::end_of_line;
  if (length < field.size()) {
    const char c = field[length];
    if (may_continue_a_field(c)) return;
    const auto byte = static_cast<unsigned char>(c);
    next_char = byte >= 'a' && byte <= 'z' ? byte - 32 : byte;
  }
  const std::string text(field.substr(0, length));
  const double expected = std::strtod(text.c_str(), nullptr);
  try {
    const ParsedNumber parsed = tivora::parse_number(line, 0);
    check(parsed.next_char == next_char);
    check(std::abs(ordinal(parsed.value) - ordinal(expected)) <= 1);
  } catch (const tivora::RunError& e) {
    // Overflow only where the nearest double is the largest one or beyond.
    check(e.number() == tivora::error::overflow);
    check(std::abs(expected) >= 1.7976931348623157e308);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data),
                              size < longest_input ? size : longest_input);

  std::size_t position = 0;
  for (;;) {
    ParsedNumber parsed;
    try {
      parsed = tivora::parse_number(line, position);
    } catch (const tivora::RunError& e) {
      check(e.number() == tivora::error::overflow || e.number() == tivora::error::type_mismatch);
      break;
    } catch (...) {
      std::abort();
    }
    check(std::isfinite(parsed.value));
    const std::size_t field_end = std::min(line.size(), position + field_limit);
    check(parsed.next_position <= field_end);
    if (parsed.next_char == ParsedNumber::end_of_line) {
      check(parsed.next_position == field_end);
      break;
    }
    check(parsed.next_position > position);
    const auto c = static_cast<unsigned char>(line[parsed.next_position - 1]);
    check(parsed.next_char == (c >= 'a' && c <= 'z' ? c - 32 : c));
    if (c != ',') break;
    position = parsed.next_position;  // the next field, as line input reads it
  }

  compare_with_the_c_library(line);
  return 0;
}
