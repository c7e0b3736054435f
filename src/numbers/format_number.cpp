#include "numbers/format_number.hpp"

#include <cstring>

#include "numbers/decimal_digits.hpp"

namespace tivora {
namespace {

constexpr int significant_digits = 16;

// The append buffer of the text. Digits and zeros are copied in fixed runs of 16, of which only
// `count` are kept: the slack after the longest text (23) takes the rest of the last run, and the
// slack of DecimalDigits gives a run of digits its 16 bytes from whichever digit it starts at.
struct TextBuilder {
  char bytes[23 + 16] = {};
  int size = 0;

  void put(char c) { bytes[size++] = c; }
  void put(const char* sixteen, int count) {
    std::memcpy(bytes + size, sixteen, 16);
    size += count;
  }
  void put_zeros(int count) {
    std::memset(bytes + size, '0', 16);
    size += count;
  }
  NumberText text() const {
    NumberText result;
    std::memcpy(result.bytes.data(), bytes, result.bytes.size());
    result.size = static_cast<std::uint8_t>(size);
    return result;
  }
};

void put_plain(TextBuilder& out, const DecimalDigits& d) {
  const char* const digits = d.digits.data();
  const int n = d.count;
  const int p = d.point_position;
  if (p <= 0) {
    out.put('.');
    out.put_zeros(-p);
    out.put(digits, n);
  } else if (p < n) {
    out.put(digits, p);
    out.put('.');
    out.put(digits + p, n - p);
  } else {
    out.put(digits, n);
    out.put_zeros(p - n);
  }
}

void put_scientific(TextBuilder& out, const DecimalDigits& d) {
  out.put(d.digits[0]);
  if (d.count > 1) {
    out.put('.');
    out.put(d.digits.data() + 1, d.count - 1);
  }
  const int exponent = d.point_position - 1;
  out.put('D');
  out.put(exponent >= 0 ? '+' : '-');
  const int magnitude = exponent >= 0 ? exponent : -exponent;
  if (magnitude >= 100) out.put(static_cast<char>('0' + magnitude / 100));
  out.put(static_cast<char>('0' + magnitude / 10 % 10));
  out.put(static_cast<char>('0' + magnitude % 10));
}

}  // namespace

NumberText format_number(double value) {
  const DecimalDigits d = decimal_digits(value);
  TextBuilder out;
  out.put(d.negative ? '-' : ' ');
  if (value == 0) {
    out.put('0');
  } else if (d.point_position > significant_digits || d.count - d.point_position > significant_digits) {
    put_scientific(out, d);
  } else {
    put_plain(out, d);
  }
  return out.text();
}

NumberText number_item(double value) {
  NumberText text = format_number(value);
  text.bytes[text.size++] = ' ';
  return text;
}

}  // namespace tivora
