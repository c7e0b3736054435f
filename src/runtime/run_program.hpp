#pragma once
// The start every entry shares once its front end stands: the Console on the front end's
// terminal, the standard streams where they are redirected, the printer, and the Tutor run in
// the run-time frame (run_framed), whose ending code is the exit status.

#include <functional>

#include "console/byte_stream.hpp"
#include "console/terminal.hpp"
#include "runtime/frame.hpp"

namespace tivora {

// The standard streams the Console uses instead of the screen and the keys: each one only where
// the front end found it redirected (a file, a pipe), otherwise none.
struct RedirectedStreams {
  ByteSink* output = nullptr;
  ByteSource* input = nullptr;
};

// What a front end does once the program has ended, the Console still standing: the window keeps
// an ending's last screen on view until a key when the ending asked for none.
using AfterEnding = std::function<void(Console& console, const RunEnding& ending)>;

// Runs the program on `terminal`, printer echo going to `printer`; returns the ending code. The
// caller's front end gives the terminal back when it goes.
int run_program(Terminal& terminal, ByteSink& printer, RedirectedStreams redirected = {},
                const AfterEnding& after_ending = {});

// As above, printer echo going to the file or device that TIVORA_PRINTER names (printer_device).
int run_program(Terminal& terminal, RedirectedStreams redirected = {}, const AfterEnding& after_ending = {});

}  // namespace tivora
