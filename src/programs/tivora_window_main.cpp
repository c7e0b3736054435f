// The process entry of the window program: the font and the window set up, the program run on
// the window (run_program). The window is the console: the standard streams are not used for the
// screen or the keys, whatever they are. A start-up error is an entry's (entry_answer).

#include <signal.h>
#include <unistd.h>

#include <string_view>
#include <variant>

#include "font/code_page_437_font.hpp"
#include "posix/standard_descriptors.hpp"
#include "runtime/command_line.hpp"
#include "runtime/entry_answer.hpp"
#include "runtime/no87.hpp"
#include "runtime/run_program.hpp"
#include "window/window_options.hpp"
#include "window/window_terminal.hpp"

namespace {

constexpr std::string_view program = "tivora-window";

constexpr std::string_view usage =
    "Usage: tivora-window [--help | --version]\n"
    "\n"
    "TIVORA is an arithmetic tutor for an 80 x 25 colour text screen, here in a window of its own\n"
    "that is a PC colour text display and reads the PC keyboard: Ctrl+Pause is the Break, Pause\n"
    "holds the program, Ctrl+Print Screen switches printer echo, Alt+Enter full screen.\n"
    "\n"
    "Environment:\n"
    "  TIVORA_WINDOW_SCALE   1 to 8: the window is that many times 720 x 400 pixels (default 2,\n"
    "                        or 1 on a display too small for it)\n"
    "  TIVORA_WINDOW_ASPECT  4:3 for the shape the PC's monitor showed, 1:1 for square pixels\n"
    "  TIVORA_FONT           the console font (PSF) to draw with, in code page 437\n"
    "  TIVORA_PRINTER        the file or device that printer echo writes to\n"
    "\n"
    "The manual: man tivora-window (in the source tree: man -l docs/tivora-window.1).\n";

}  // namespace

int main(int argc, char** argv) {
  using namespace tivora;

  // First of all, before anything opens a descriptor that would take a closed one's number.
  fill_closed_standard_descriptors();

  // --help and --version answer before anything else, and open no window.
  if (const auto answer = take_command_line(argc, argv, program, usage)) return give(*answer);

  // A standard output whose reader has gone must not end the program.
  ::signal(SIGPIPE, SIG_IGN);

  const auto options = window_options_from_environment();
  if (const auto* error = std::get_if<WindowOptionsError>(&options)) {
    return give(start_error(program, error->message));
  }
  // The font before the window: without one there is nothing to draw with.
  const auto font = load_console_font();
  if (const auto* error = std::get_if<FontError>(&font)) {
    return give(start_error(program, error->message));
  }

  write_no87_message();

  try {
    WindowTerminal terminal(std::get<CodePage437Font>(font), std::get<WindowOptions>(options));
    // An end that asked for no key leaves its last screen on view until one; the window closes
    // with the terminal.
    return run_program(terminal, RedirectedStreams{}, [&terminal](Console& console, const RunEnding& ending) {
      if (!ending.prompt_answered) terminal.keep_last_screen(console.keyboard());
    });
  } catch (const WindowError& error) {
    return give(start_error(program, error.what()));
  }
}
