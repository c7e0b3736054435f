#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "fuzz/line_editor_harness.hpp"

namespace tivora {
namespace {

// A key mix in which `typing` of every 100 keys are characters, the rest pauses, control codes,
// named keys and characters above 127 in fixed shares.
std::vector<std::uint8_t> random_keys(std::uint32_t seed, int count, int typing) {
  std::mt19937 random(seed);
  auto in = [&](int low, int high) {
    return static_cast<std::uint8_t>(std::uniform_int_distribution(low, high)(random));
  };
  std::vector<std::uint8_t> bytes{in(0, 255), in(0, 255)};
  for (int i = 0; i < count; ++i) {
    const int kind = in(0, 99);
    if (kind < typing) {
      bytes.push_back(in(0x00, 0x5F));
    } else if (kind < typing + (100 - typing) / 4) {
      bytes.push_back(in(0xF0, 0xFF));  // a pause
    } else if (kind < typing + (100 - typing) / 2) {
      bytes.push_back(in(0x61, 0x7F));  // control codes but the break of code 0
    } else if (kind < typing + (100 - typing) * 9 / 10) {
      bytes.push_back(in(0x80, 0xAF));
    } else {
      bytes.push_back(in(0xB0, 0xEF));
    }
  }
  return bytes;
}

TEST(LineEditorProperty, RandomKeysKeepTheLineAndTheScreenInStep) {
  for (std::uint32_t seed = 1; seed <= 300; ++seed) {
    EXPECT_EQ(line_editor_harness::check_editing(random_keys(seed, 300, 60)), "") << "seed " << seed;
  }
}

TEST(LineEditorProperty, LongLinesNearTheLimit) {
  // Mostly characters, so that lines fill up to 255 and wrap over several rows.
  for (std::uint32_t seed = 1; seed <= 100; ++seed) {
    EXPECT_EQ(line_editor_harness::check_editing(random_keys(seed, 1500, 97)), "") << "seed " << seed;
  }
}

}  // namespace
}  // namespace tivora
