#include "font/console_font_places.hpp"

#include <cstdlib>
#include <utility>
#include <vector>

#include "font/font_file.hpp"

namespace tivora {
namespace {

constexpr std::size_t largest_file = 4 * 1024 * 1024;

constexpr std::string_view places[] = {
    "/usr/share/consolefonts/default8x16.psf.gz",     "/usr/share/consolefonts/default8x16.psfu.gz",
    "/usr/share/consolefonts/default8x16.psf",        "/usr/share/kbd/consolefonts/default8x16.psfu.gz",
    "/usr/share/kbd/consolefonts/default8x16.psf.gz", "/usr/share/kbd/consolefonts/default8x16.psfu",
    "/usr/share/kbd/consolefonts/default8x16.psf",    "/usr/lib/kbd/consolefonts/default8x16.psfu.gz",
    "/usr/lib/kbd/consolefonts/default8x16.psf.gz",   "/usr/lib/kbd/consolefonts/default8x16.psfu",
    "/usr/lib/kbd/consolefonts/default8x16.psf",
};

const char* const no_font_message =
    "no console font with the PC's code page 437 glyphs was found: install the console-data package "
    "(Debian) or set TIVORA_FONT to a PSF font file of 8 x 16 glyphs";

}  // namespace

std::span<const std::string_view> usual_console_font_places() { return places; }

std::variant<CodePage437Font, FontError> read_console_font_file(const std::string& path) {
  auto bytes = read_font_file(path, largest_file);
  if (auto* error = std::get_if<FontError>(&bytes)) return std::move(*error);
  auto font = read_console_font(std::get<std::vector<std::uint8_t>>(bytes));
  if (auto* error = std::get_if<FontError>(&font)) error->message = path + ": " + error->message;
  return font;
}

std::variant<FoundFont, FontError> find_console_font_in(const char* variable,
                                                        std::span<const std::string_view> candidates) {
  // An empty variable counts as unset and leads to the listed places.
  if (variable && *variable) {
    auto font = read_console_font_file(variable);
    if (auto* error = std::get_if<FontError>(&font)) {
      return FontError{"TIVORA_FONT names an unusable font: " + error->message};
    }
    return FoundFont{variable, std::move(std::get<CodePage437Font>(font))};
  }
  for (const std::string_view place : candidates) {
    std::string path(place);
    auto font = read_console_font_file(path);
    // A missing file and an unusable font are passed over alike.
    if (auto* usable = std::get_if<CodePage437Font>(&font))
      return FoundFont{std::move(path), std::move(*usable)};
  }
  return FontError{no_font_message};
}

std::variant<CodePage437Font, FontError> load_console_font() {
  auto found = find_console_font_in(std::getenv("TIVORA_FONT"), places);
  if (auto* error = std::get_if<FontError>(&found)) return std::move(*error);
  return std::move(std::get<FoundFont>(found).font);
}

}  // namespace tivora
