// The string operations of one-key answers.

#include "common/run_error.hpp"
#include "console/console.hpp"

namespace tivora {

// Only a to z change; the code page 437 letters above 127 stay as they are.
std::string to_upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - ('a' - 'A'));
  }
  return upper;
}

bool string_equal(std::string_view a, std::string_view b) { return a == b; }

std::string char_from_code(int code, Where where) {
  if (code < 0 || code > 255) throw RunError(error::illegal_function_call, where);
  return std::string(1, static_cast<char>(code));
}

}  // namespace tivora
