#pragma once
// The run-time frame around the Tutor: the keyboard hook and the break check installed, the Tutor
// run, and every ending (normal end, error report, break) taken through the same termination.

#include "common/run_error.hpp"
#include "console/console.hpp"

namespace tivora {

// The ending code of the user's break: what a shell reports for a command ended by an interrupt.
// It is no error number, so a script can tell the break from every error.
inline constexpr int break_code = 130;

// Runs the Tutor in the frame and ends the program's use of the Console: closing prompt when one
// is due, key legend blanked, display cursor shown at the TextScreen cursor in its starting shape,
// hook removed. Returns the ending code, which is the exit status: 0 for the normal end, the
// error's number after an error report, break_code after the break (also the break at a front
// end's small-window notice, BreakAtNotice, which ends the run at once). The caller restores the
// terminal.
int run_framed(Console& console);

// How a run ended: its ending code, and whether the closing prompt had its key. A front end that
// can keep the last screen on view after the end (the window) keeps it when the prompt had none.
struct RunEnding {
  int code = 0;
  bool prompt_answered = false;
};
RunEnding run_framed_ending(Console& console);

// The pieces, for tests and for the process entry.
void report_error(Console& console, const RunError& error);  // writes the error report
void write_break_notice(Console& console);                   // discards type-ahead, "*Break*"
void show_closing_prompt(Console& console);
void leave_screen(Console& console);

}  // namespace tivora
