#pragma once
// Where the console font is looked for, apart so that tests can give their own places.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "font/code_page_437_font.hpp"

namespace tivora {

// Debian's console-data first, then the places of kbd in other distributions.
std::span<const std::string_view> usual_console_font_places();

// The bytes of a font file (at most a few megabytes) read as a font; the error names the file.
std::variant<CodePage437Font, FontError> read_console_font_file(const std::string& path);

struct FoundFont {
  std::string path;
  CodePage437Font font;
};

// The font of `variable` (the value of TIVORA_FONT, null when it is unset), or else of the first
// usable place. An unusable file named by the variable is an error, not passed over.
std::variant<FoundFont, FontError> find_console_font_in(const char* variable,
                                                        std::span<const std::string_view> places);

}  // namespace tivora
