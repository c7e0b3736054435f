#pragma once
// The command line of the programs. They take no arguments: --help prints the usage and
// --version the version, both to standard output, and the program ends without starting; any
// other argument is an error. Shared by every program, each with its own name and usage text.
// The answer is an entry's answer (entry_answer), which the program gives before anything else.

#include <optional>
#include <string_view>

#include "runtime/entry_answer.hpp"

namespace tivora {

// The version of the build, as CMakeLists.txt names it ("1.1.0").
std::string_view program_version();

// Empty when the program should run (no arguments). Otherwise the answer: the usage (--help,
// -h) or "NAME VERSION" (--version) for standard output with status 0; for anything else the
// error line of the first argument not understood and the usage, for standard error with status 2.
std::optional<EntryAnswer> take_command_line(int argc, const char* const* argv, std::string_view program,
                                             std::string_view usage);

}  // namespace tivora
