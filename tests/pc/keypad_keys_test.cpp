#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vt/key_decoder.hpp"

namespace tivora {
namespace {

std::vector<KeyEvent> decode_keys(std::string_view bytes) {
  KeyDecoder decoder;
  decoder.feed(bytes);
  decoder.expire_partial();
  std::vector<KeyEvent> keys;
  while (auto item = decoder.next()) {
    if (const auto* key = std::get_if<KeyEvent>(&*item)) keys.push_back(*key);
  }
  return keys;
}

// The character keys of the keypad with Num Lock on, as the application keypad mode sends them
// ("SS3 final") and as the kitty protocol numbers them, with the press a PC gives for each.
struct KeypadCase {
  char ss3_final;
  const char* kitty_number;
  std::uint8_t code;
  std::uint8_t key;
  bool grey;
};

constexpr KeypadCase keypad_cases[] = {
    {'p', "57399", '0', 0x52, false}, {'q', "57400", '1', 0x4F, false}, {'r', "57401", '2', 0x50, false},
    {'s', "57402", '3', 0x51, false}, {'t', "57403", '4', 0x4B, false}, {'v', "57405", '6', 0x4D, false},
    {'w', "57406", '7', 0x47, false}, {'x', "57407", '8', 0x48, false}, {'y', "57408", '9', 0x49, false},
    {'n', "57409", '.', 0x53, false}, {'o', "57410", '/', 0x35, true},  {'j', "57411", '*', 0x37, false},
    {'m', "57412", '-', 0x4A, false}, {'k', "57413", '+', 0x4E, false}, {'X', "57415", '=', 0x59, false},
    {'l', "57416", ',', 0x7E, false},
};

TEST(KeypadKeys, BothFormsOfEachKeypadKeyGiveThePcPress) {
  for (const KeypadCase& c : keypad_cases) {
    const KeyEvent expected{c.code, c.key, c.grey, 0, false};
    const std::vector<KeyEvent> ss3 = decode_keys(std::string("\x1bO") + c.ss3_final);
    const std::vector<KeyEvent> kitty = decode_keys(std::string("\x1b[") + c.kitty_number + "u");
    EXPECT_EQ(ss3, std::vector<KeyEvent>{expected}) << "SS3 " << c.ss3_final;
    EXPECT_EQ(kitty, std::vector<KeyEvent>{expected}) << "kitty " << c.kitty_number;
  }
  // The keypad's 5 types a 5 in the kitty protocol; rxvt's "SS3 u" is the 5 without Num Lock.
  EXPECT_EQ(decode_keys("\x1b[57404u"), (std::vector<KeyEvent>{{'5', 0x4C, false, 0, false}}));
  EXPECT_EQ(decode_keys("\x1bOu"), (std::vector<KeyEvent>{{0, 0x4C, false, 0, false}}));
}

TEST(KeypadKeys, EveryKeypadDigitCountsInAnAltNumber) {
  const std::string alt_down = "\x1b[57443;3u";
  const std::string alt_up = "\x1b[57443;1:3u";
  // Each digit d typed twice after a 1: the number 1dd, which is below 256 for every digit.
  for (int digit = 0; digit <= 9; ++digit) {
    const std::string key = "\x1b[" + std::to_string(57399 + digit) + ";131u";
    const std::vector<KeyEvent> keys = decode_keys(alt_down + "\x1b[57400;131u" + key + key + alt_up);
    ASSERT_FALSE(keys.empty());
    EXPECT_EQ(keys.back(), (KeyEvent{static_cast<std::uint8_t>(100 + 11 * digit), 0, false, 0, false}))
        << "digit " << digit;
  }
}

}  // namespace
}  // namespace tivora
