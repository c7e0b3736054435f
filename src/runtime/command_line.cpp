#include "runtime/command_line.hpp"

#include <string>
#include <utility>

#ifndef TIVORA_VERSION
#error "the build passes the project's version as TIVORA_VERSION"
#endif

namespace tivora {
namespace {

// The status of a wrong command line, as command-line programs use it.
constexpr int usage_error = 2;

}  // namespace

std::string_view program_version() { return TIVORA_VERSION; }

std::optional<EntryAnswer> take_command_line(int argc, const char* const* argv, std::string_view program,
                                             std::string_view usage) {
  if (argc <= 1) return std::nullopt;
  const std::string_view first = argv[1];
  if (argc == 2 && (first == "--help" || first == "-h")) return EntryAnswer{0, std::string(usage), false};
  if (argc == 2 && first == "--version") {
    return EntryAnswer{0, std::string(program) + " " + std::string(program_version()) + "\n", false};
  }
  // The first argument that is not understood: every one after an answering option is extra.
  const bool first_known = first == "--help" || first == "-h" || first == "--version";
  const std::string_view wrong = first_known ? std::string_view(argv[2]) : first;
  const std::string message =
      std::string(first_known ? "unexpected" : "unknown") + " argument '" + std::string(wrong) + "'";
  return EntryAnswer{usage_error, error_line(program, message) + std::string(usage), true};
}

}  // namespace tivora
