#pragma once
// A font made here for the benchmarks that draw, so that their figures do not depend on the
// system's console font: every glyph a different pattern of bits.

#include <cstddef>
#include <cstdint>

#include "font/code_page_437_font.hpp"

namespace tivora {

inline CodePage437Font made_font() {
  CodePage437Font font;
  for (int code = 1; code < 256; ++code) {
    for (int row = 0; row < 16; ++row) {
      font.glyphs[static_cast<std::size_t>(code)][static_cast<std::size_t>(row)] =
          static_cast<std::uint8_t>(code * 167 + row * 59);
    }
  }
  return font;
}

}  // namespace tivora
