// The process entry of the window program: the font and the window set up, the Console on the
// window, the Tutor run in the run-time frame. The window is the console: the standard streams
// are not used for the screen or the keys, whatever they are.

#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <variant>

#include "console/console.hpp"
#include "font/code_page_437_font.hpp"
#include "posix/fd_io.hpp"
#include "posix/standard_descriptors.hpp"
#include "runtime/command_line.hpp"
#include "runtime/frame.hpp"
#include "runtime/no87.hpp"
#include "runtime/printer_device.hpp"
#include "window/window_options.hpp"
#include "window/window_terminal.hpp"

namespace {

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
  if (const auto answer = take_command_line(argc, argv, "tivora-window", usage)) {
    (answer->to_standard_error ? std::cerr : std::cout) << answer->text << std::flush;
    return answer->status;
  }

  // A standard output whose reader has gone must not end the program.
  ::signal(SIGPIPE, SIG_IGN);

  const auto options = window_options_from_environment();
  if (const auto* error = std::get_if<WindowOptionsError>(&options)) {
    std::cerr << "tivora-window: " << error->message << "\n";
    return 1;
  }
  // The font before the window: without one there is nothing to draw with.
  const auto font = load_console_font();
  if (const auto* error = std::get_if<FontError>(&font)) {
    std::cerr << "tivora-window: " << error->message << "\n";
    return 1;
  }

  // The arithmetic is always done in software, so NO87 changes nothing but this message.
  if (const auto message = no87_message(std::getenv("NO87"))) write_all(STDOUT_FILENO, *message);

  try {
    WindowTerminal terminal(std::get<CodePage437Font>(font), std::get<WindowOptions>(options));
    Console console(terminal);
    PrinterDevice printer(printer_path_from_environment());
    console.set_printer(&printer);
    // The frame installs the keyboard hook and the break check, runs the Tutor and takes every
    // ending through the same termination. An end that asked for no key leaves its last screen
    // on view until one; the window closes with the terminal.
    const RunEnding ending = run_framed_ending(console);
    if (!ending.prompt_answered) terminal.keep_last_screen(console.keyboard());
    return ending.code;
  } catch (const WindowError& error) {
    std::cerr << "tivora-window: " << error.what() << "\n";
    return 1;
  }
}
