// The process entry of the web page: the page's script hands over the console font's bytes,
// then runs the program, as often as the user starts it again; each run is the whole program,
// from the menu to its ending, and gives its exit status.
//
// What the page's script calls:
//   tivora_load_font(bytes, length)  reads the font: its error message, or null when it can be used
//   tivora_run()                     runs the program: its exit status; 1 (start_failed) when it
//                                    cannot start, with the message in tivora_error()
//   tivora_error()                   the message of the last start that failed, for the page to
//                                    show; empty when none has
// The page has no standard streams: a start-up error is the page's to show, with its status.

#include <emscripten/emscripten.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>

#include "font/code_page_437_font.hpp"
#include "runtime/entry_answer.hpp"
#include "runtime/run_program.hpp"
#include "web/browser_page.hpp"
#include "web/printer_paper.hpp"
#include "web/web_terminal.hpp"

namespace {

std::optional<tivora::CodePage437Font> font;
// Why the font cannot be used: no font was handed over yet, or the one handed over was bad.
std::string font_error = "no console font has been loaded";
std::string last_error;

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* tivora_load_font(const std::uint8_t* bytes, int length) {
  auto result = tivora::read_console_font(std::span(bytes, static_cast<std::size_t>(length)));
  if (auto* error = std::get_if<tivora::FontError>(&result)) {
    font_error = error->message;
    return font_error.c_str();
  }
  font = std::get<tivora::CodePage437Font>(result);
  return nullptr;
}

EMSCRIPTEN_KEEPALIVE int tivora_run() {
  using namespace tivora;
  if (!font) {
    last_error = font_error;
    return start_failed;
  }
  last_error.clear();
  BrowserPage page;
  WebTerminal terminal(page, *font);
  PrinterPaper printer(page);
  // The last words, which no wait announced, once the program has ended.
  return run_program(terminal, printer, RedirectedStreams{},
                     [&terminal](Console&, const RunEnding&) { terminal.announce_written(); });
}

EMSCRIPTEN_KEEPALIVE const char* tivora_error() { return last_error.c_str(); }

}  // extern "C"
