#include "window/video_drivers.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace tivora {
namespace {

bool is_set(const char* value) { return value != nullptr && *value != '\0'; }

// SDL compares driver names without regard to case.
bool same_name(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(x) == lower(y);
  });
}

// The drivers that show no window a user can see and type at, or that need a display variable.
bool may_try(std::string_view driver, bool display, bool wayland_display) {
  for (const std::string_view never : {"offscreen", "dummy", "evdev", "KMSDRM"}) {
    if (same_name(driver, never)) return false;
  }
  if (same_name(driver, "x11")) return display;
  if (same_name(driver, "wayland")) return wayland_display;
  return true;  // a system's own (Cocoa, Haiku, ...)
}

}  // namespace

VideoDriverChoice choose_video_drivers(const char* requested, const char* display,
                                       const char* wayland_display, std::span<const std::string_view> built) {
  if (is_set(requested)) return {requested, true};
  VideoDriverChoice choice;
  for (const std::string_view driver : built) {
    if (!may_try(driver, is_set(display), is_set(wayland_display))) continue;
    if (!choice.drivers.empty()) choice.drivers += ',';
    choice.drivers += driver;
  }
  return choice;
}

VideoDriverChoice choose_video_drivers() {
  std::vector<std::string_view> built;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) built.emplace_back(SDL_GetVideoDriver(i));
  return choose_video_drivers(std::getenv("SDL_VIDEODRIVER"), std::getenv("DISPLAY"),
                              std::getenv("WAYLAND_DISPLAY"), built);
}

}  // namespace tivora
