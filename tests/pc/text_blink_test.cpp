#include "pc/text_blink.hpp"

#include <gtest/gtest.h>

namespace tivora {
namespace {

using std::chrono::microseconds;

// The characters alone change phase every 16 frames of 70 Hz, the PC's rate, for the front ends
// whose cursor blinks by itself (the Windows console).
TEST(TextBlink, TheCharactersChangeEvery16FramesOf70Hz) {
  const microseconds half = character_blink_half_period;
  EXPECT_EQ(half.count() / 1000, 228);
  EXPECT_TRUE(blink_phase_at(microseconds(0)).characters_shown);
  EXPECT_TRUE(blink_phase_at(half - microseconds(1)).characters_shown);
  EXPECT_FALSE(blink_phase_at(half).characters_shown);
  EXPECT_TRUE(blink_phase_at(2 * half).characters_shown);
  EXPECT_EQ(until_next_character_blink_change(microseconds(0)), half);
  EXPECT_EQ(until_next_character_blink_change(half - microseconds(1)), microseconds(1));
  EXPECT_EQ(until_next_character_blink_change(half), half);
  // The cursor's change between two of the characters' is passed by.
  EXPECT_EQ(until_next_character_blink_change(cursor_blink_half_period), half - cursor_blink_half_period);
}

}  // namespace
}  // namespace tivora
