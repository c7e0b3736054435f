#pragma once
// Where the picture of the text display goes in the window.
//
// The raster is 720 x 400 pixels. The PC's monitor showed it 4:3, each pixel 1.35 times as tall
// as wide; square pixels show it 9:5. Either way the picture is drawn at the largest whole
// multiple of its size that the window holds, sharp (each raster pixel a block of whole
// pixels), and centred on black; a window smaller than one multiple gets the picture shrunk to
// fit, in its shape.

#include <optional>
#include <string_view>

namespace tivora {

enum class PictureAspect { square_pixels, four_by_three };

struct PictureSize {
  int width = 0;
  int height = 0;
  friend constexpr bool operator==(const PictureSize&, const PictureSize&) = default;
};

struct PictureRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend constexpr bool operator==(const PictureRect&, const PictureRect&) = default;
};

// The picture at scale 1: 720 x 400, or 720 x 540 for 4:3.
PictureSize unit_picture(PictureAspect aspect);

// The window's size at a scale.
PictureSize window_size_at(PictureAspect aspect, int scale);

// The largest scale, from 1 to `largest`, whose window fits in `room` (the display's usable
// area); 1 when none does.
int fitting_scale(PictureAspect aspect, PictureSize room, int largest);

// The picture's place in a window (or full screen) of `output` pixels.
PictureRect picture_rect(PictureAspect aspect, PictureSize output);

}  // namespace tivora
