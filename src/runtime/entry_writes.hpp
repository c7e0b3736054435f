#pragma once
// The system's side of what an entry writes to the standard streams itself, before the Console
// takes them or without one. Each write is whole, going on after partial writes, a failure
// ignored (nobody could be told of it). Each system has its own (posix/entry_writes.cpp,
// win32/entry_writes.cpp).

#include <string_view>

namespace tivora {

// The program's own bytes, as they are: what it writes before the Console takes standard output
// (the NO87 message), the same bytes on every system.
void write_bytes_to_standard_output(std::string_view bytes) noexcept;

// A text of the entry's own (an answer to the command line, an error line), its line feeds in the
// system's form of a line end: as they are on POSIX systems; on Windows a carriage return and a
// line feed, the carriage return added where the text has none.
void write_text_to_standard_output(std::string_view text) noexcept;
void write_text_to_standard_error(std::string_view text) noexcept;

}  // namespace tivora
