#pragma once

#include <optional>
#include <string>

namespace tivora {

// The start-up message of the NO87 variable: its value from the first character that is not a
// blank, and a line end; nothing when the variable is missing or holds only blanks.
std::optional<std::string> no87_message(const char* value);

}  // namespace tivora
