/*
 * Checks the byte-wise string helpers, upper-casing, comparison and making a character from its
 * code, including zero bytes, bytes above 127 and codes outside 0 to 255.
 */
#include <gtest/gtest.h>

#include <string>

#include "console/console.hpp"
#include "support/raised_error.hpp"

namespace tivora {
namespace {

TEST(ToUpper, ChangesOnlyTheLettersAToZ) {
  // The characters ` { @ [ sit right next to the ranges a-z and A-Z, so they catch a bound that is
  // off by one.
  const std::pair<std::string, std::string> cases[] = {
      {"y", "Y"},
      {"Y", "Y"},
      {"1", "1"},
      {"\x84", "\x84"},
      {"", ""},
      {"az`{@[", "AZ`{@["},
      {std::string("a\0b", 3), std::string("A\0B", 3)},
      {"\xe1\x7f", "\xe1\x7f"},
  };
  for (const auto& [text, upper] : cases) EXPECT_EQ(to_upper(text), upper) << text;
}

TEST(StringEqual, ComparesLengthAndBytesExactly) {
  struct EqualCase {
    std::string a;
    std::string b;
    bool equal;
  };
  const EqualCase cases[] = {
      {"N", "N", true},       {"n", "N", false},  {"N", "", false},
      {"", "", true},         {"Y", "YY", false}, {std::string("\0", 1), "", false},
      {"\xff", "\xff", true},
  };
  for (const EqualCase& c : cases) EXPECT_EQ(string_equal(c.a, c.b), c.equal) << c.a << " / " << c.b;
}

TEST(CharFromCode, GivesOneByteFrom0To255) {
  EXPECT_EQ(char_from_code(0), std::string(1, '\0'));
  EXPECT_EQ(char_from_code(255), "\xff");
  EXPECT_TRUE(string_equal(char_from_code(27), "\x1b"));
  // 256 and -256 both have a low byte of 0 and would pass if the code were narrowed before the
  // check.
  for (int code : {256, -1, 1000, -256}) {
    EXPECT_EQ(raised_error([&] { char_from_code(code); }), error::illegal_function_call) << code;
  }
  const auto error = raised_run_error([] { char_from_code(256); });
  // Has to follow the call directly, because the expected address is that of the line above.
  EXPECT_EQ(error->address(), code_address_at(__FILE__, __LINE__ - 1));
}

}  // namespace
}  // namespace tivora
