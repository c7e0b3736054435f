#pragma once
// The colours the Tutor uses, as numbers of the 16-colour PC text palette.

namespace tivora::palette {

inline constexpr int black = 0;
inline constexpr int green = 2;
inline constexpr int cyan = 3;
inline constexpr int light_grey = 7;
inline constexpr int dark_grey = 8;
inline constexpr int light_blue = 9;
inline constexpr int yellow = 14;

}  // namespace tivora::palette
