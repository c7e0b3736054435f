#pragma once
// The command line of the programs. They take no arguments: --help prints the usage and
// --version the version, both to standard output, and the program ends without starting; any
// other argument is an error. Shared by every program, each with its own name and usage text.
// The answer is given as text, for each program to write with its own means (the terminal
// program writes its descriptors directly and carries no stream library).

#include <optional>
#include <string>
#include <string_view>

namespace tivora {

// The version of the build, "1.0.0".
std::string_view program_version();

struct CommandLineAnswer {
  int status = 0;                  // the exit status to end with
  std::string text;                // what to write
  bool to_standard_error = false;  // where: standard error for a wrong command line
};

// Empty when the program should run (no arguments). Otherwise the answer: the usage (--help,
// -h) or "NAME VERSION" (--version) for standard output with status 0; for anything else a
// one-line error and the usage for standard error with status 2.
std::optional<CommandLineAnswer> take_command_line(int argc, const char* const* argv,
                                                   std::string_view program, std::string_view usage);

}  // namespace tivora
