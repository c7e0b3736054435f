#include "runtime/command_line.hpp"

#include <string>

#ifndef TIVORA_VERSION
#error "the build passes the project's version as TIVORA_VERSION"
#endif

namespace tivora {
namespace {

// The status of a wrong command line, as command-line programs use it.
constexpr int usage_error = 2;

}  // namespace

std::string_view program_version() { return TIVORA_VERSION; }

std::optional<int> take_command_line(int argc, const char* const* argv, std::string_view program,
                                     std::string_view usage, std::ostream& out, std::ostream& err) {
  if (argc <= 1) return std::nullopt;
  const std::string_view first = argv[1];
  if (argc == 2 && (first == "--help" || first == "-h")) {
    out << usage << std::flush;
    return 0;
  }
  if (argc == 2 && first == "--version") {
    out << program << ' ' << program_version() << '\n' << std::flush;
    return 0;
  }
  // The first argument that is not understood: every one after an answering option is extra.
  const bool first_known = first == "--help" || first == "-h" || first == "--version";
  const std::string_view wrong = first_known ? std::string_view(argv[2]) : first;
  err << program << ": " << (first_known ? "unexpected argument '" : "unknown argument '") << wrong
      << "'\n"
      << usage << std::flush;
  return usage_error;
}

}  // namespace tivora
