#pragma once

#include <cstddef>
#include <string_view>

namespace tivora {

// One field of a typed line, converted. next_char is the first character after the field that is
// not a blank, tab or line feed, letters a to z given in upper case, or end_of_line.
struct ParsedNumber {
  static constexpr int end_of_line = -1;
  double value = 0.0;
  int next_char = end_of_line;
  std::size_t next_position = 0;  // just after next_char; where the line ends for end_of_line
};

// Reads the field that starts at `position` of `line`. Raises RunError 6 "Overflow" for a number
// beyond the double range and 13 "Type mismatch" for a type mark that does not fit the number.
// At most 255 characters are examined from `position`: a longer line reads as if it ended there,
// and next_position never passes that end. A position past the end of the line reads as an empty
// field at the end.
ParsedNumber parse_number(std::string_view line, std::size_t position);

}  // namespace tivora
