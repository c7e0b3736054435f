// The process entry of the Windows console program: the console and the standard handles set up,
// the program run on them (run_program), and its ending code as the exit status.

#include <windows.h>

#include <string_view>

#include "runtime/command_line.hpp"
#include "runtime/no87.hpp"
#include "runtime/run_program.hpp"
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
  if (const auto answer = take_command_line(argc, argv, "tivora", usage)) return give(*answer);

  // A fault ends the program without the system's dialog box: nobody may be there to close it.
  ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);

  write_no87_message();  // before the console is touched

  HandleSink output(::GetStdHandle(STD_OUTPUT_HANDLE));
  HandleSource input(::GetStdHandle(STD_INPUT_HANDLE), &output);
  ConsoleTerminal terminal(&output);
  // The console's destructor gives the console back after the program's ending.
  return run_program(terminal, {terminal.output_redirected() ? &output : nullptr,
                                terminal.input_redirected() ? &input : nullptr});
}
