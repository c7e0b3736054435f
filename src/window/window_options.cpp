/*
 * Checks the two settings in turn and stops at the first bad value, so a caller gets either
 * complete options or one message that quotes the offending text.
 */
#include "window/window_options.hpp"

#include <cstdlib>
#include <string_view>

namespace tivora {

std::variant<WindowOptions, WindowOptionsError> window_options_from(const char* scale, const char* aspect) {
  WindowOptions options;
  if (scale != nullptr && *scale != '\0') {
    const std::string_view text(scale);
    // The upper bound is the character '0' + 8, or '8': "3" passes, while "0", "9" and "12" are
    // refused. A largest scale above 9 would need real number parsing.
    const bool one_digit = text.size() == 1 && text[0] >= '1' && text[0] <= '0' + largest_window_scale;
    if (!one_digit) {
      return WindowOptionsError{"TIVORA_WINDOW_SCALE must be a whole number from 1 to " +
                                std::to_string(largest_window_scale) + ", not \"" + std::string(text) + "\""};
    }
    options.scale = text[0] - '0';
  }
  if (aspect != nullptr && *aspect != '\0') {
    const std::string_view text(aspect);
    if (text == "4:3") {
      options.aspect = PictureAspect::four_by_three;
    } else if (text != "1:1") {
      return WindowOptionsError{"TIVORA_WINDOW_ASPECT must be 4:3 or 1:1, not \"" + std::string(text) + "\""};
    }
  }
  return options;
}

std::variant<WindowOptions, WindowOptionsError> window_options_from_environment() {
  return window_options_from(std::getenv("TIVORA_WINDOW_SCALE"), std::getenv("TIVORA_WINDOW_ASPECT"));
}

}  // namespace tivora
