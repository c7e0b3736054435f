#pragma once
// The bytes of a font file, read whole: the system's side of reading one, apart so that a path
// that names no regular file (a FIFO, a folder, a device) is refused without blocking.

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "font/code_page_437_font.hpp"

namespace tivora {

// The bytes of the regular file at `path`, at most `largest` of them; the error names the path
// and says what is wrong in a few words.
std::variant<std::vector<std::uint8_t>, FontError> read_font_file(const std::string& path,
                                                                  std::size_t largest);

}  // namespace tivora
