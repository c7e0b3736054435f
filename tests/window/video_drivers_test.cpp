// Which SDL video drivers the window may start on: never SDL's windowless ones unasked, and no
// driver whose display variable is unset.

#include "window/video_drivers.hpp"

#include <gtest/gtest.h>

namespace tivora {
namespace {

TEST(VideoDrivers, OnlyDriversWithADisplayUnlessSdlVideoDriverNamesThem) {
  constexpr std::string_view linux_sdl[] = {"x11", "wayland", "KMSDRM", "offscreen", "dummy", "evdev"};
  constexpr std::string_view other_sdl[] = {"cocoa", "offscreen", "dummy"};
  struct Case {
    const char* requested;
    const char* display;
    const char* wayland;
    std::span<const std::string_view> built;
    const char* drivers;
    bool asked;
  };
  const Case cases[] = {
      {nullptr, nullptr, nullptr, linux_sdl, "", false},  // no display: nothing to try
      {"", "", "", linux_sdl, "", false},                 // empty values count as unset
      {nullptr, ":0", nullptr, linux_sdl, "x11", false},
      {nullptr, nullptr, "wayland-0", linux_sdl, "wayland", false},
      {nullptr, ":0", "wayland-0", linux_sdl, "x11,wayland", false},  // SDL's own order
      {"dummy", nullptr, nullptr, linux_sdl, "dummy", true},          // asked for: tests
      {"offscreen", ":0", nullptr, linux_sdl, "offscreen", true},
      {nullptr, nullptr, nullptr, other_sdl, "cocoa", false},  // a system's own needs no variable
  };
  for (const Case& c : cases) {
    const VideoDriverChoice choice = choose_video_drivers(c.requested, c.display, c.wayland, c.built);
    EXPECT_EQ(choice.drivers, c.drivers)
        << (c.requested ? c.requested : "-") << " " << (c.display ? c.display : "-") << " "
        << (c.wayland ? c.wayland : "-");
    EXPECT_EQ(choice.asked, c.asked);
  }
}

}  // namespace
}  // namespace tivora
