/*
 * Builds the error report as one string. Its opening and closing line ends must stay two bytes
 * each, because report_error cuts them off by count.
 */
#include "runtime/error_report.hpp"

#include <array>

namespace tivora {
namespace {

void append_hex4(std::string& out, std::uint16_t value) {
  static constexpr std::array<char, 16> digits{'0', '1', '2', '3', '4', '5', '6', '7',
                                               '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
  // Takes the highest four bits first and keeps leading zeros, so 0x0044 gives "0044".
  for (int shift = 12; shift >= 0; shift -= 4) out += digits[(value >> shift) & 0xF];
}

}  // namespace

std::string error_report_text(const RunError& error) {
  std::string text = "\r\n";
  text += error.message();
  text += " in ";
  text += "line ";
  text += "No line number in ";
  text += "module ";
  text += "TIVORA1 ";
  text += " at address ";
  append_hex4(text, error.address().segment);
  text += ':';
  append_hex4(text, error.address().offset);
  text += "\r\n";
  return text;
}

}  // namespace tivora
