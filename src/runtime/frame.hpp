#pragma once
// The run-time frame around the Tutor: the keyboard hook and the break check installed, the Tutor
// run, and every ending (normal end, error report, break) taken through the same termination.

#include "common/run_error.hpp"
#include "console/console.hpp"

namespace tivora {

// Runs the Tutor in the frame and ends the program's use of the Console: closing prompt when one
// is due, key legend blanked, display cursor shown at the TextScreen cursor in its starting shape,
// hook removed. Returns the exit status, 0 for every ending. The caller restores the terminal.
int run_framed(Console& console);

// The pieces, for tests and for the process entry.
void report_error(Console& console, const RunError& error);  // writes the error report
void write_break_notice(Console& console);                   // discards type-ahead, "*Break*"
void show_closing_prompt(Console& console);
void leave_screen(Console& console);

}  // namespace tivora
