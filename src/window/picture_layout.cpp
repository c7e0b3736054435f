/*
 * Derives each size in whole numbers from the picture at scale 1, multiplying it up for a window
 * and dividing the output by it for a picture's place.
 */
#include "window/picture_layout.hpp"

#include <algorithm>

#include "raster/text_raster.hpp"

namespace tivora {

PictureSize unit_picture(PictureAspect aspect) {
  // 400 rows shown as tall as 3/4 of 720 columns: 540.
  return {raster_width, aspect == PictureAspect::four_by_three ? raster_width * 3 / 4 : raster_height};
}

PictureSize window_size_at(PictureAspect aspect, int scale) {
  const PictureSize unit = unit_picture(aspect);
  return {unit.width * scale, unit.height * scale};
}

int fitting_scale(PictureAspect aspect, PictureSize room, int largest) {
  for (int scale = largest; scale > 1; --scale) {
    const PictureSize size = window_size_at(aspect, scale);
    if (size.width <= room.width && size.height <= room.height) return scale;
  }
  return 1;
}

PictureRect picture_rect(PictureAspect aspect, PictureSize output) {
  const PictureSize unit = unit_picture(aspect);
  if (output.width <= 0 || output.height <= 0) return {};
  // The tighter side decides: 1920 x 1080 holds 720 x 400 twice each way, so the picture is 1440 x
  // 800 at (240, 140).
  const int scale = std::min(output.width / unit.width, output.height / unit.height);
  int width = unit.width * scale;
  int height = unit.height * scale;
  if (scale == 0) {  // smaller than the picture: shrunk in its shape, whichever side is tighter
    // Cross-multiplying compares the two shapes without rounding: for 600 x 390, 240000 <= 280800,
    // so the width is 600 and the height 333.
    if (output.width * unit.height <= output.height * unit.width) {
      width = output.width;
      height = output.width * unit.height / unit.width;
    } else {
      height = output.height;
      width = output.height * unit.width / unit.height;
    }
  }
  return {(output.width - width) / 2, (output.height - height) / 2, width, height};
}

}  // namespace tivora
