// The process entry of the web page: the page's script hands over the console font's bytes,
// then runs the program, as often as the user starts it again; each run is the whole program,
// from the menu to its ending, and gives its exit status.

#include <emscripten/emscripten.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>

#include "console/console.hpp"
#include "font/code_page_437_font.hpp"
#include "runtime/frame.hpp"
#include "web/browser_page.hpp"
#include "web/printer_paper.hpp"
#include "web/web_terminal.hpp"

namespace {

std::optional<tivora::CodePage437Font> font;
std::string font_error;

}  // namespace

extern "C" {

// Reads the font; its error message, or nullptr when the font can be used.
EMSCRIPTEN_KEEPALIVE const char* tivora_load_font(const std::uint8_t* bytes, int length) {
  auto result = tivora::read_console_font(std::span(bytes, static_cast<std::size_t>(length)));
  if (auto* error = std::get_if<tivora::FontError>(&result)) {
    font_error = error->message;
    return font_error.c_str();
  }
  font = std::get<tivora::CodePage437Font>(result);
  return nullptr;
}

// The message of the last start-up error (the font missing or unreadable); empty when none.
EMSCRIPTEN_KEEPALIVE const char* tivora_last_error() { return font_error.c_str(); }

EMSCRIPTEN_KEEPALIVE int tivora_run() {
  using namespace tivora;
  if (!font) {
    if (font_error.empty()) font_error = "no console font was given to the program";
    return 1;
  }
  BrowserPage page;
  WebTerminal terminal(page, *font);
  Console console(terminal);
  PrinterPaper printer(page);
  console.set_printer(&printer);
  const int status = run_framed(console);
  terminal.announce_written();  // the last words, which no wait announced
  return status;
}

}  // extern "C"
