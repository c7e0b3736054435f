#pragma once
// What an entry says when it ends before the program runs, in the one style of every entry: the
// answer to --help or --version on standard output with status 0, or a message on standard error
// with a status that is not 0 (a wrong command line; a start-up error such as options that do not
// hold, a font that cannot be read, a window that cannot be opened). The text is written whole,
// with no stream library (the terminal program carries none). The page, which has no standard
// streams, shows the message on itself instead (programs/tivora_web_main.cpp).

#include <string>
#include <string_view>

namespace tivora {

struct EntryAnswer {
  int status = 0;                  // the exit status to end with
  std::string text;                // what to write
  bool to_standard_error = false;  // where: standard error for anything but an answer asked for
};

// The status of a start-up error.
inline constexpr int start_failed = 1;

// The line of an entry's error, "<program>: <message>\n".
std::string error_line(std::string_view program, std::string_view message);

// A start-up error: its error line for standard error, with status start_failed.
EntryAnswer start_error(std::string_view program, std::string_view message);

// Writes the answer's text whole to its stream, a failure ignored, and gives the status to end
// with: `return give(answer);`.
int give(const EntryAnswer& answer);

}  // namespace tivora
