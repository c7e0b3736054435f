// The command line every program shares: no arguments runs the program, --help and --version
// answer on standard output, anything else is an error on standard error.

#include "runtime/command_line.hpp"

#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tivora {
namespace {

constexpr std::string_view usage = "Usage: prog [--help | --version]\n";

// An empty status means the command line gave no answer and the program is to run.
struct Answer {
  std::optional<int> status;
  std::string out;
  std::string err;
};

Answer take(std::initializer_list<const char*> arguments) {
  // The array is laid out as main receives it: the program's path first, a null pointer last. The
  // null is left out of the count, so "--help" and "x" make four entries and a count of 3.
  std::vector<const char*> argv{"/usr/local/bin/prog"};
  argv.insert(argv.end(), arguments);
  argv.push_back(nullptr);
  Answer answer;
  if (const auto taken = take_command_line(static_cast<int>(argv.size()) - 1, argv.data(), "prog", usage)) {
    // The text goes to one stream and the other stays empty, so comparing both strings also
    // catches an answer on the wrong stream.
    answer.status = taken->status;
    (taken->to_standard_error ? answer.err : answer.out) = taken->text;
  }
  return answer;
}

TEST(CommandLine, AnswersHelpAndVersionAndRefusesTheRest) {
  const std::string usage_text(usage);
  const struct {
    const char* what;
    std::initializer_list<const char*> arguments;
    std::optional<int> status;
    std::string out;
    std::string err;
  } cases[] = {
      {"no arguments: the program runs", {}, std::nullopt, "", ""},
      {"--help", {"--help"}, 0, usage_text, ""},
      {"-h", {"-h"}, 0, usage_text, ""},
      {"--version names the program and the project's version",
       {"--version"},
       0,
       std::string("prog ") + TIVORA_PROJECT_VERSION + "\n",
       ""},
      {"an unknown option", {"--colour"}, 2, "", "prog: unknown argument '--colour'\n" + usage_text},
      {"a plain word", {"x"}, 2, "", "prog: unknown argument 'x'\n" + usage_text},
      {"an empty argument", {""}, 2, "", "prog: unknown argument ''\n" + usage_text},
      {"an argument after --help", {"--help", "x"}, 2, "", "prog: unexpected argument 'x'\n" + usage_text},
      {"two answers at once",
       {"--version", "--help"},
       2,
       "",
       "prog: unexpected argument '--help'\n" + usage_text},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Answer answer = take(c.arguments);
    EXPECT_EQ(answer.status, c.status);
    EXPECT_EQ(answer.out, c.out);
    EXPECT_EQ(answer.err, c.err);
  }
}

}  // namespace
}  // namespace tivora
