#pragma once
// How the window is set up, from the environment:
//   TIVORA_WINDOW_SCALE   a whole number 1 to 8: the window is that many times the picture
//                         (1: exactly 720 x 400). Unset: 2, or 1 when the display is too small.
//   TIVORA_WINDOW_ASPECT  "4:3" for the shape the PC's monitor showed (720 x 540 at scale 1),
//                         "1:1" (the default) for square pixels.

#include <string>
#include <variant>

#include "window/picture_layout.hpp"

namespace tivora {

struct WindowOptions {
  int scale = 0;  // 0: chosen by the display's size
  PictureAspect aspect = PictureAspect::square_pixels;
};

inline constexpr int default_window_scale = 2;
inline constexpr int largest_window_scale = 8;

struct WindowOptionsError {
  std::string message;
};

// From the variables' values (null when unset); an empty value counts as unset.
std::variant<WindowOptions, WindowOptionsError> window_options_from(const char* scale, const char* aspect);
std::variant<WindowOptions, WindowOptionsError> window_options_from_environment();

}  // namespace tivora
