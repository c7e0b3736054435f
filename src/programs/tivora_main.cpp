// The process entry of the terminal program: the terminal and the standard streams set up, the
// program run on them (run_program), and its ending code as the exit status.

#include <signal.h>
#include <unistd.h>

#include <string_view>

#include "posix/standard_descriptors.hpp"
#include "posix/stdio_streams.hpp"
#include "runtime/command_line.hpp"
#include "runtime/no87.hpp"
#include "runtime/run_program.hpp"
#include "terminal/posix_terminal.hpp"

namespace {

constexpr std::string_view usage =
    "Usage: tivora [--help | --version]\n"
    "\n"
    "TIVORA is an arithmetic tutor for an 80 x 25 colour text screen, drawn in this terminal: a\n"
    "framed menu of seven exercises, each answered on an editable input line.\n"
    "\n"
    "The keys are those of a PC keyboard. Three that most terminals do not send have stand-ins:\n"
    "  Ctrl+Alt+B   Break: ends the program\n"
    "  Ctrl+Alt+S   Pause: holds the program until the next key\n"
    "  Ctrl+Alt+P   Ctrl+PrtSc: printer echo on or off\n"
    "Terminals with the kitty keyboard protocol send the PC keys themselves as well.\n"
    "\n"
    "The manual: man tivora (in the source tree: man -l docs/tivora.1).\n";

}  // namespace

int main(int argc, char** argv) {
  using namespace tivora;

  // First of all, before anything opens a descriptor that would take a closed one's number.
  fill_closed_standard_descriptors();

  // --help and --version answer before anything else, and leave the terminal alone.
  if (const auto answer = take_command_line(argc, argv, "tivora", usage)) return give(*answer);

  // A redirected standard output ignores its failed writes: a pipe whose reader has gone must
  // not kill the program, which ends with its own status whatever happened to its output. Ignored
  // before the first write and left so to the end, when the last of the output is flushed.
  ::signal(SIGPIPE, SIG_IGN);

  write_no87_message();  // before the terminal is touched

  StdoutSink output(STDOUT_FILENO);
  StdinSource input(STDIN_FILENO, &output);
  PosixTerminal terminal(terminal_options_from_environment(), &output);
  // The terminal's destructor gives the terminal back after the program's ending.
  return run_program(terminal, {terminal.output_redirected() ? &output : nullptr,
                                terminal.input_redirected() ? &input : nullptr});
}
