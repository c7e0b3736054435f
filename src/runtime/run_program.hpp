#pragma once
// The start every entry shares once its front end stands: the Console on the front end's
// terminal, the standard streams where they are redirected, the printer, and the Tutor run in
// the run-time frame (run_framed), whose ending code is the exit status.

#include "console/byte_stream.hpp"
#include "console/terminal.hpp"

namespace tivora {

// The standard streams the Console uses instead of the screen and the keys: each one only where
// the front end found it redirected (a file, a pipe), otherwise none.
struct RedirectedStreams {
  ByteSink* output = nullptr;
  ByteSource* input = nullptr;
};

// Runs the program on `terminal`, printer echo going to `printer`; returns the ending code. The
// caller's front end gives the terminal back when it goes.
int run_program(Terminal& terminal, ByteSink& printer, RedirectedStreams redirected = {});

// As above, printer echo going to the file or device that TIVORA_PRINTER names (printer_device).
int run_program(Terminal& terminal, RedirectedStreams redirected = {});

}  // namespace tivora
