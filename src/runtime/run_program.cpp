#include "runtime/run_program.hpp"

#include "console/console.hpp"
#include "runtime/printer_device.hpp"

namespace tivora {

int run_program(Terminal& terminal, ByteSink& printer, RedirectedStreams redirected,
                const AfterEnding& after_ending) {
  Console console(terminal);
  console.redirect_output(redirected.output);
  console.redirect_input(redirected.input);
  console.set_printer(&printer);
  // The frame installs the keyboard hook and the break check, runs the Tutor and takes every
  // ending (normal end, error report, break, the break at a small window's notice) through the
  // same termination.
  const RunEnding ending = run_framed_ending(console);
  if (after_ending) after_ending(console, ending);
  return ending.code;
}

int run_program(Terminal& terminal, RedirectedStreams redirected, const AfterEnding& after_ending) {
  PrinterDevice printer(printer_path_from_environment());
  return run_program(terminal, printer, redirected, after_ending);
}

}  // namespace tivora
