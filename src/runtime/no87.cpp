#include "runtime/no87.hpp"

#include <cstdlib>
#include <string_view>

#include "runtime/entry_writes.hpp"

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

void write_no87_message() {
  if (const auto message = no87_message(std::getenv("NO87"))) write_bytes_to_standard_output(*message);
}

}  // namespace tivora
