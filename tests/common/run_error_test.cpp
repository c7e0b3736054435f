/*
 * Checks both halves of a RunError: the text chosen by its number, and the address, whose segment
 * follows the source file and whose offset follows the line.
 */
#include "common/run_error.hpp"

#include <gtest/gtest.h>

namespace tivora {
namespace {

TEST(RunError, CatalogueMessagesAreExact) {
  const std::pair<int, const char*> cases[] = {
      {5, "Illegal function call"}, {6, "Overflow"},          {11, "Division by zero"},
      {13, "Type mismatch"},        {24, "Device timeout"},   {25, "Device fault"},
      {27, "Out of paper"},         {57, "Device I/O error"}, {62, "Input past end of file"},
      {68, "Device unavailable"},
  };
  for (const auto& [number, text] : cases) {
    EXPECT_EQ(run_error_message(static_cast<std::uint8_t>(number)), text) << number;
    EXPECT_STREQ(RunError(static_cast<std::uint8_t>(number)).what(), text);
  }
  // A number outside the catalogue gives an empty message, but what() still has a general text.
  EXPECT_TRUE(run_error_message(7).empty());
  EXPECT_STREQ(RunError(7).what(), "run-time error");
}

RunError raised_here(Where where = Where::current()) { return RunError(error::overflow, where); }

TEST(RunError, AddressNamesTheRaisingPlace) {
  // A default argument is evaluated at the call, so each error carries its caller's line. The two
  // calls must stay on adjacent lines: a line put between them makes the offsets differ by 2.
  const RunError first = raised_here();
  const RunError second = raised_here();
  EXPECT_EQ(first.address().segment, second.address().segment);
  EXPECT_EQ(second.address().offset, first.address().offset + 1);
}

TEST(RunError, AddressDoesNotDependOnWhereTheCheckoutLives) {
  const CodeAddress a = code_address_at("/home/a/tivora/src/tutor/exercise.cpp", 40);
  EXPECT_EQ(code_address_at("/tmp/ci/clone/src/tutor/exercise.cpp", 40), a);
  EXPECT_EQ(code_address_at("src/tutor/exercise.cpp", 40), a);
  // A checkout that lives below a folder named src is cut at its own tree.
  EXPECT_EQ(code_address_at("/home/src/tivora/tests/runtime/frame_test.cpp", 7),
            code_address_at("/ci/tests/runtime/frame_test.cpp", 7));
  EXPECT_EQ(a.offset, 40);
  // Same line, another file: the segment must tell them apart.
  EXPECT_NE(code_address_at("/home/a/tivora/src/tutor/menu.cpp", 40).segment, a.segment);
}

}  // namespace
}  // namespace tivora
