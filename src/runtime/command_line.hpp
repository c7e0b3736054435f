#pragma once
// The command line of the programs. They take no arguments: --help prints the usage and
// --version the version, both to standard output, and the program ends without starting; any
// other argument is an error. Shared by every program, each with its own name and usage text.

#include <optional>
#include <ostream>
#include <string_view>

namespace tivora {

// The version of the build, "1.0.0".
std::string_view program_version();

// Empty when the program should run (no arguments). Otherwise the exit status to end with,
// after writing the answer: the usage (--help, -h) or "NAME VERSION" (--version) to `out` with
// status 0; for anything else a one-line error and the usage to `err` with status 2.
std::optional<int> take_command_line(int argc, const char* const* argv, std::string_view program,
                                     std::string_view usage, std::ostream& out, std::ostream& err);

}  // namespace tivora
