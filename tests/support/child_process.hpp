#pragma once
// Runs the built program as a child with both standard streams redirected: the input from a pipe
// or a file, the output read from a pipe; killed when it runs past a limit.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace tivora {

inline constexpr const char* built_program = TIVORA_BINARY_DIR "/src/tivora";

struct Finished {
  std::string output;
  int status = -1;  // as waitpid gives it
  bool timed_out = false;
};

using Environment = std::vector<std::pair<std::string, std::string>>;

// `input` on standard input (a pipe, or a file when `from_file`). The variables of `environment`
// are set for the child; NO87 is removed unless named there. Ten seconds at most.
Finished run_redirected(std::string_view input, bool from_file = false, const Environment& environment = {});

// The same for another command: `command` holds the program's path and its arguments.
Finished run_redirected_command(const std::vector<std::string>& command, std::string_view input,
                                bool from_file, const Environment& environment);

// Success when the run ended in time by exiting with `status`; otherwise says how it ended.
::testing::AssertionResult ended_with_status(const Finished& finished, int status);

}  // namespace tivora
