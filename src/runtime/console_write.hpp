#pragma once
// The system's own console output, used for the texts of the run-time frame (the error report, the
// break notice, the closing prompt): written at the display cursor, in the colours the cells
// already have, scrolling all 25 rows at the bottom, never echoed to the printer.

#include <string_view>

#include "console/byte_stream.hpp"
#include "console/text_screen.hpp"

namespace tivora {

// Writes `bytes` at the display cursor of `screen`; with `redirected` set, the bytes go there
// instead and the screen is left alone. The TextScreen cursor is not moved.
void console_write(TextScreen& screen, std::string_view bytes, ByteSink* redirected);

// A line end of console_write, after which the TextScreen cursor stands at column 1 of the row the
// display cursor went to, but not below row 24.
void console_line_end(TextScreen& screen, ByteSink* redirected);

}  // namespace tivora
