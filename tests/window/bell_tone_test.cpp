// The bell: its tone, the device open only while it plays, and silence without a device.

#include <cstdlib>

#include <gtest/gtest.h>

#include "window/bell_tone.hpp"

namespace tivora {
namespace {

TEST(BellTone, IsASquareWaveOf800HzForAFifthOfASecond) {
  for (const int rate : {44100, 48000}) {
    const std::vector<std::int16_t> wave = bell_wave(rate);
    EXPECT_EQ(wave.size(), static_cast<std::size_t>(rate / 5)) << rate;
    int changes = 0;
    for (std::size_t i = 1; i < wave.size(); ++i) {
      EXPECT_EQ(std::abs(wave[i]), std::abs(wave[0]));
      if ((wave[i] > 0) != (wave[i - 1] > 0)) ++changes;
    }
    // Two changes a period: 800 periods a second, for 0.2 s.
    EXPECT_NEAR(changes, 2 * 800 / 5, 1) << rate;
  }
}

TEST(BellTone, OpensTheDeviceForATimeAndClosesItAfter) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  BellTone bell;
  EXPECT_FALSE(bell.close_at().has_value());
  bell.ring();
  ASSERT_TRUE(bell.close_at().has_value()) << SDL_GetError();
  const BellTone::Clock::time_point closes = *bell.close_at();
  bell.close_when_done(closes - std::chrono::milliseconds(1));
  EXPECT_TRUE(bell.close_at().has_value()) << "closed while the tone plays";
  bell.close_when_done(closes);
  EXPECT_FALSE(bell.close_at().has_value());
  bell.ring();  // opens again
  EXPECT_TRUE(bell.close_at().has_value());
}

TEST(BellTone, IsSilentWithoutASoundDevice) {
  ::setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  BellTone bell;
  bell.ring();
  bell.ring();
  EXPECT_FALSE(bell.close_at().has_value());
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
}  // namespace tivora
