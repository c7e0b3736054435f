#pragma once

#include <optional>
#include <string>

namespace tivora {

// The start-up message of the NO87 variable: its value from the first character that is not a
// blank, and a line end; nothing when the variable is missing or holds only blanks.
std::optional<std::string> no87_message(const char* value);

// Writes the message of the NO87 variable of the environment, if any, to standard output. The
// arithmetic is always done in software, so NO87 changes nothing but this message, which an entry
// writes before its front end takes the screen.
void write_no87_message();

}  // namespace tivora
