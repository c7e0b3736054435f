#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace tivora {

// The printed form of a number: a sign position (blank or "-") and at most 16 digits, in plain
// decimal or in the "D" exponent form. At most 23 characters; the number item adds one blank.
struct NumberText {
  std::array<char, 24> bytes{};
  std::uint8_t size = 0;
  std::string_view view() const { return {bytes.data(), size}; }
};

NumberText format_number(double value);

// The text that print_number writes: format_number's text followed by one blank.
NumberText number_item(double value);

}  // namespace tivora
