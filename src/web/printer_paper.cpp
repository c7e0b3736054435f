/*
 * Turns printer bytes into UTF-8 and passes them to the page, skipping the call when nothing
 * printable is left.
 */
#include "web/printer_paper.hpp"

#include <cstdint>

#include "pc/code_page_437.hpp"

namespace tivora {

std::string printed_text(std::string_view bytes) {
  std::string text;
  for (const char byte : bytes) {
    // Where char is signed, 0x82 (é) would be negative and fail the test against 32.
    const auto code = static_cast<std::uint8_t>(byte);
    if (code == '\n' || code == '\t') {
      text += byte;
    } else if (code >= 32) {
      text += code_page_437_utf8(code);
    }
  }
  return text;
}

void PrinterPaper::write(std::string_view bytes) {
  const std::string text = printed_text(bytes);
  if (!text.empty()) page_.print_on_paper(text);
}

}  // namespace tivora
