// Invariants of reading a typed line field by field, as line input does: no crash, every field
// ends inside the line and past its start, every value is finite, the only errors are "Overflow"
// and "Type mismatch", and a plain decimal field lies within one unit of the last place of the
// correctly rounded value of the C library.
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

// A field the C library reads the same way: [+-] digits [. digits] [e [+-] digits], nothing else.
bool plain_decimal(std::string_view s) {
  std::size_t i = 0;
  auto digits = [&] {
    const std::size_t from = i;
    while (i < s.size() && is_digit(s[i])) ++i;
    return i - from;
  };
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t mantissa = digits();
  if (i < s.size() && s[i] == '.') {
    ++i;
    mantissa += digits();
  }
  if (mantissa == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  return i == s.size();
}

void compare_with_the_c_library(std::string_view line) {
  if (!plain_decimal(line)) return;
  const std::string text(line);
  const double expected = std::strtod(text.c_str(), nullptr);
  try {
    const ParsedNumber parsed = tivora::parse_number(line, 0);
    check(parsed.next_char == ParsedNumber::end_of_line);
    check(std::abs(ordinal(parsed.value) - ordinal(expected)) <= 1);
  } catch (const tivora::RunError& e) {
    // Overflow only where the nearest double is the largest one or beyond.
    check(e.number() == tivora::error::overflow);
    check(std::abs(expected) >= 1.7976931348623157e308);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A typed line holds at most 255 bytes; a longer input is cut there.
  const std::string_view line(reinterpret_cast<const char*>(data), size < 255 ? size : 255);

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
    check(parsed.next_position <= line.size());
    if (parsed.next_char == ParsedNumber::end_of_line) {
      check(parsed.next_position == line.size());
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
