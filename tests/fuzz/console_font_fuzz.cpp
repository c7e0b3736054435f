// Invariants of reading a console font from any bytes: no crash, no unbounded allocation, code 0
// blank in every font read, and a font read from plain bytes reads the same from a gzip of them.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "font/code_page_437_font.hpp"
#include "font/font_files.hpp"
#include "font/inflate.hpp"

namespace {

void check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const auto result = tivora::read_console_font(bytes);
  const auto* font = std::get_if<tivora::CodePage437Font>(&result);
  if (!font) {
    check(!std::get<tivora::FontError>(result).message.empty());
    return 0;
  }
  check(font->glyphs[0] == decltype(font->glyphs)::value_type{});
  if (!tivora::looks_gzip(bytes)) {
    const auto again = tivora::read_console_font(tivora::test::gzip_stored(bytes));
    const auto* same = std::get_if<tivora::CodePage437Font>(&again);
    check(same && same->glyphs == font->glyphs);
  }
  return 0;
}
