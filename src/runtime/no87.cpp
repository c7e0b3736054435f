/*
 * Strips the leading blanks from a C string and adds a line end.
 */
#include "runtime/no87.hpp"

#include <string_view>

namespace tivora {

std::optional<std::string> no87_message(const char* value) {
  if (value == nullptr) return std::nullopt;
  std::string_view text(value);
  const auto first = text.find_first_not_of(' ');
  // Only spaces count as blanks, so a tab starts the message.
  if (first == std::string_view::npos) return std::nullopt;
  std::string message(text.substr(first));
  message += "\r\n";
  return message;
}

}  // namespace tivora
