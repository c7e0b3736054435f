#include "numbers/format_number.hpp"

#include "numbers/decimal_digits.hpp"

namespace tivora {
namespace {

constexpr int significant_digits = 16;

struct TextBuilder {
  NumberText text;
  void put(char c) { text.bytes[text.size++] = c; }
  void put(const char* first, int count) {
    for (int i = 0; i < count; ++i) put(first[i]);
  }
  void put_zeros(int count) {
    for (int i = 0; i < count; ++i) put('0');
  }
};

void put_plain(TextBuilder& out, const DecimalDigits& d) {
  const int n = d.count;
  const int p = d.point_position;
  if (p <= 0) {
    out.put('.');
    out.put_zeros(-p);
    out.put(d.digits.data(), n);
  } else if (p < n) {
    out.put(d.digits.data(), p);
    out.put('.');
    out.put(d.digits.data() + p, n - p);
  } else {
    out.put(d.digits.data(), n);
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
  return out.text;
}

NumberText number_item(double value) {
  NumberText text = format_number(value);
  text.bytes[text.size++] = ' ';
  return text;
}

}  // namespace tivora
