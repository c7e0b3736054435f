#pragma once
// Reading one UTF-8 character from the front of some bytes.

#include <cstddef>
#include <string_view>

namespace tivora {

struct Utf8Character {
  enum class Status { complete, incomplete, invalid };
  Status status = Status::invalid;
  std::size_t length = 0;  // complete: the character's bytes; invalid: the bytes to drop
  char32_t code_point = 0;
};

// The character at the front of `bytes` (not empty). Overlong forms, surrogates and code points
// beyond U+10FFFF are invalid. An invalid start is dropped as its longest well-formed prefix (at
// least one byte), so the next character is read from the first byte that cannot belong to it.
// A well-formed prefix that reaches the end of `bytes` is incomplete.
Utf8Character decode_utf8(std::string_view bytes);

}  // namespace tivora
