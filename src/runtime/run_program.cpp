#include "runtime/run_program.hpp"

#include "console/console.hpp"
#include "runtime/frame.hpp"
#include "runtime/printer_device.hpp"

namespace tivora {

int run_program(Terminal& terminal, ByteSink& printer, RedirectedStreams redirected) {
  Console console(terminal);
  console.redirect_output(redirected.output);
  console.redirect_input(redirected.input);
  console.set_printer(&printer);
  // The frame installs the keyboard hook and the break check, runs the Tutor and takes every
  // ending (normal end, error report, break, the break at a small window's notice) through the
  // same termination.
  return run_framed(console);
}

int run_program(Terminal& terminal, RedirectedStreams redirected) {
  PrinterDevice printer(printer_path_from_environment());
  return run_program(terminal, printer, redirected);
}

}  // namespace tivora
