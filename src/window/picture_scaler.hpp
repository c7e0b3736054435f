#pragma once
// The raster's pixels put into the window's own pixels: scaled to the picture's place by nearest
// neighbour and converted to the window surface's pixel format on the way, a rectangle at a time,
// so that a changed cell costs only its own pixels.
//
// Each pixel of the place shows the raster pixel under its centre: at a whole scale every raster
// pixel becomes a block of scale x scale, and for 4:3 each raster row one or two window rows.

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "raster/text_raster.hpp"
#include "window/picture_layout.hpp"

namespace tivora {

class PictureScaler {
 public:
  // The picture fills `place` (picture_rect's choice) of the surface it draws into.
  explicit PictureScaler(PictureRect place = {});

  const PictureRect& place() const { return place_; }

  // Draws the raster pixels of `area` into the surface (at the place, scaled and in the surface's
  // format) and returns the surface's rectangle that shows them, empty when none does. What of
  // the area lies outside the raster is left out.
  SDL_Rect draw(const std::vector<std::uint8_t>& pixels, RasterRect area, SDL_Surface* surface) const;

 private:
  PictureRect place_;
  // For each column and row of the place, the raster's column and row it shows.
  std::vector<int> source_x_;
  std::vector<int> source_y_;
  // For each raster column and row (and one past the last), the first column and row of the place
  // that shows it or one after it.
  std::vector<int> first_x_;
  std::vector<int> first_y_;
};

}  // namespace tivora
