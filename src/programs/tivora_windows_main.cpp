// The process entry of the Windows console program: the console and the standard handles set up,
// the Console on them, the Tutor run in the run-time frame, and its ending code as the exit status.

#include <windows.h>

#include <cstdlib>
#include <iostream>

#include "console/console.hpp"
#include "runtime/command_line.hpp"
#include "runtime/frame.hpp"
#include "runtime/no87.hpp"
#include "runtime/printer_device.hpp"
#include "win32/std_handles.hpp"
#include "wincon/console_terminal.hpp"

namespace {

constexpr std::string_view usage =
    "Usage: tivora [--help | --version]\n"
    "\n"
    "TIVORA is an arithmetic tutor for an 80 x 25 colour text screen, drawn in this console: a\n"
    "framed menu of seven exercises, each answered on an editable input line.\n"
    "\n"
    "The keys are those of a PC keyboard: Ctrl+Break is the break, Pause the pause. Three\n"
    "stand-ins work as well:\n"
    "  Ctrl+Alt+B   Break: ends the program\n"
    "  Ctrl+Alt+S   Pause: holds the program until the next key\n"
    "  Ctrl+Alt+P   Ctrl+PrtSc: printer echo on or off\n"
    "\n"
    "The manual: tivora.txt beside this program.\n";

}  // namespace

int main(int argc, char** argv) {
  using namespace tivora;

  // --help and --version answer before anything else, and leave the console alone.
  if (const auto answer = take_command_line(argc, argv, "tivora", usage)) {
    (answer->to_standard_error ? std::cerr : std::cout) << answer->text << std::flush;
    return answer->status;
  }

  // A fault ends the program without the system's dialog box: nobody may be there to close it.
  ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);

  const HANDLE standard_output = ::GetStdHandle(STD_OUTPUT_HANDLE);
  // The arithmetic is always done in software, so NO87 changes nothing but this message, which
  // goes to standard output before the console is touched.
  if (const auto message = no87_message(std::getenv("NO87"))) write_all_to(standard_output, *message);

  HandleSink output(standard_output);
  HandleSource input(::GetStdHandle(STD_INPUT_HANDLE), &output);
  ConsoleTerminal terminal(&output);

  Console console(terminal);
  if (terminal.output_redirected()) console.redirect_output(&output);
  if (terminal.input_redirected()) console.redirect_input(&input);
  PrinterDevice printer(printer_path_from_environment());
  console.set_printer(&printer);

  // The frame installs the keyboard hook and the break check, runs the Tutor and takes every
  // ending (normal end, error report, break, the break at the small window's notice) through the
  // same termination; the console's destructor then gives the console back.
  return run_framed(console);
}
