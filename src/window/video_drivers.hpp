#pragma once
// Which of SDL's video drivers the window may start on. SDL falls back to its offscreen and dummy
// drivers when no display answers, which give no window at all: a program that waits for keys
// no one can type. Those (and KMSDRM, which takes over a text console without a keyboard of its
// own) are tried only when SDL_VIDEODRIVER names them; X11 only where DISPLAY names a display and
// Wayland only where WAYLAND_DISPLAY does, so that a driver that cannot start stays silent.

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tivora {

// What the window says, after its name, when there is no display to open it on.
inline constexpr std::string_view no_display_message =
    "no display: set DISPLAY or WAYLAND_DISPLAY, or use tivora in a terminal";

struct VideoDriverChoice {
  // The drivers to try, in order, as SDL_VIDEODRIVER takes them (names joined by commas); empty
  // when none may be tried: there is no display.
  std::string drivers;
  bool asked = false;  // SDL_VIDEODRIVER chose them
};

// From SDL_VIDEODRIVER's, DISPLAY's and WAYLAND_DISPLAY's values (null when unset; empty counts
// as unset) and the drivers SDL was built with, in SDL's order.
VideoDriverChoice choose_video_drivers(const char* requested, const char* display,
                                       const char* wayland_display, std::span<const std::string_view> built);

// The same for this process: its environment and the SDL it runs with.
VideoDriverChoice choose_video_drivers();

}  // namespace tivora
