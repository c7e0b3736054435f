// The raster's pixels scaled into a window surface: every pixel of the place shows the raster
// pixel under its centre, in the surface's own format, and a rectangle drawn alone gives the same
// pixels as the whole picture.

#include "window/picture_scaler.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tivora {
namespace {

struct SurfaceFree {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Raster pixels that differ from their neighbours: a misplaced pixel shows.
std::vector<std::uint8_t> pattern() {
  std::vector<std::uint8_t> pixels(raster_offset(0, raster_height));
  for (int y = 0; y < raster_height; ++y) {
    for (int x = 0; x < raster_width; ++x) {
      std::uint8_t* p = pixels.data() + raster_offset(x, y);
      p[0] = static_cast<std::uint8_t>(x * 7 + y);
      p[1] = static_cast<std::uint8_t>(y * 5);
      p[2] = static_cast<std::uint8_t>((x ^ y) * 3);
      p[3] = 255;
    }
  }
  return pixels;
}

// The pixel at (x, y) of the surface as red, green, blue.
std::uint32_t rgb_at(SDL_Surface* surface, int x, int y) {
  const auto* p = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch +
                  x * surface->format->BytesPerPixel;
  std::uint32_t value = 0;
  std::memcpy(&value, p, surface->format->BytesPerPixel);
  if (SDL_BYTEORDER == SDL_BIG_ENDIAN) value >>= 8 * (4 - surface->format->BytesPerPixel);
  std::uint8_t r, g, b;
  SDL_GetRGB(value, surface->format, &r, &g, &b);
  return std::uint32_t{r} << 16 | std::uint32_t{g} << 8 | b;
}

// The raster pixel as the surface's format keeps it, read back the same way.
std::uint32_t expected_rgb(const std::vector<std::uint8_t>& pixels, int x, int y,
                           const SDL_PixelFormat* format) {
  const std::uint8_t* p = pixels.data() + raster_offset(x, y);
  std::uint8_t r, g, b;
  SDL_GetRGB(SDL_MapRGB(format, p[0], p[1], p[2]), format, &r, &g, &b);
  return std::uint32_t{r} << 16 | std::uint32_t{g} << 8 | b;
}

constexpr std::uint32_t untouched = 0x123456;

Surface surface_of(Uint32 format, PictureSize size) {
  Surface surface(SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 0, format));
  EXPECT_NE(surface, nullptr) << SDL_GetError();
  if (surface) {
    SDL_FillRect(surface.get(), nullptr,
                 SDL_MapRGB(surface->format, untouched >> 16, (untouched >> 8) & 0xFF, untouched & 0xFF));
  }
  return surface;
}

// Counts the pixels that differ from what they must show: the raster pixel whose source row and
// column `source` gives inside the place, the fill outside it.
template <typename Source>
int wrong_pixels(SDL_Surface* surface, const PictureRect& place, const std::vector<std::uint8_t>& pixels,
                 Source source) {
  SDL_Surface* fill = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 0, surface->format->format);
  SDL_FillRect(fill, nullptr,
               SDL_MapRGB(fill->format, untouched >> 16, (untouched >> 8) & 0xFF, untouched & 0xFF));
  const std::uint32_t outside = rgb_at(fill, 0, 0);
  SDL_FreeSurface(fill);
  int wrong = 0;
  for (int y = 0; y < surface->h; ++y) {
    for (int x = 0; x < surface->w; ++x) {
      const bool inside =
          x >= place.x && x < place.x + place.width && y >= place.y && y < place.y + place.height;
      std::uint32_t want = outside;
      if (inside) {
        const auto [sx, sy] = source(x - place.x, y - place.y);
        want = expected_rgb(pixels, sx, sy, surface->format);
      }
      if (rgb_at(surface, x, y) != want) ++wrong;
    }
  }
  return wrong;
}

TEST(PictureScaler, EveryWholeScaleMakesBlocksOfWholePixels) {
  const std::vector<std::uint8_t> pixels = pattern();
  for (const Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888,
                              SDL_PIXELFORMAT_RGB24, SDL_PIXELFORMAT_RGB565}) {
    for (const int scale : {1, 2, 3}) {
      const PictureRect place{7, 3, raster_width * scale, raster_height * scale};  // a letter box round it
      const Surface surface = surface_of(format, {place.width + 15, place.height + 5});
      ASSERT_NE(surface, nullptr);
      const SDL_Rect drawn =
          PictureScaler(place).draw(pixels, {0, 0, raster_width, raster_height}, surface.get());
      EXPECT_EQ((PictureRect{drawn.x, drawn.y, drawn.w, drawn.h}), place);
      EXPECT_EQ(wrong_pixels(surface.get(), place, pixels,
                             [scale](int x, int y) {
                               return std::pair{x / scale, y / scale};
                             }),
                0)
          << SDL_GetPixelFormatName(format) << " at scale " << scale;
    }
  }
}

// 4:3 shows each raster row one or two times, in order; a window below one scale shrinks it.
TEST(PictureScaler, OtherShapesShowThePixelUnderEachCentre) {
  const std::vector<std::uint8_t> pixels = pattern();
  const PictureRect places[] = {
      picture_rect(PictureAspect::four_by_three, {720, 540}),
      picture_rect(PictureAspect::four_by_three, {1600, 1200}),
      picture_rect(PictureAspect::square_pixels, {500, 300}),
  };
  for (const PictureRect& place : places) {
    const Surface surface =
        surface_of(SDL_PIXELFORMAT_RGB888, {place.x * 2 + place.width, place.y * 2 + place.height});
    ASSERT_NE(surface, nullptr);
    PictureScaler(place).draw(pixels, {0, 0, raster_width, raster_height}, surface.get());
    auto centre = [&](int x, int y) {
      return std::pair{static_cast<int>((2 * x + 1) * raster_width / (2 * place.width)),
                       static_cast<int>((2 * y + 1) * raster_height / (2 * place.height))};
    };
    EXPECT_EQ(wrong_pixels(surface.get(), place, pixels, centre), 0) << place.width << " x " << place.height;
  }
  // At 4:3 and scale 1 every raster row shows, once or twice.
  const PictureRect tall = places[0];
  std::vector<int> shown(raster_height);
  for (int y = 0; y < tall.height; ++y)
    ++shown[static_cast<std::size_t>((2 * y + 1) * raster_height / (2 * tall.height))];
  for (int row = 0; row < raster_height; ++row)
    EXPECT_TRUE(shown[static_cast<std::size_t>(row)] == 1 || shown[static_cast<std::size_t>(row)] == 2)
        << row;
}

// Cells drawn one rectangle at a time end as the whole picture drawn at once, each rectangle
// covering just its cells' pixels.
TEST(PictureScaler, ARectangleDrawnAloneMatchesTheWhole) {
  const std::vector<std::uint8_t> pixels = pattern();
  for (const PictureRect place : {picture_rect(PictureAspect::square_pixels, {1500, 820}),
                                  picture_rect(PictureAspect::four_by_three, {1440, 1080})}) {
    const PictureScaler scaler(place);
    const PictureSize size{place.x * 2 + place.width, place.y * 2 + place.height};
    const Surface whole = surface_of(SDL_PIXELFORMAT_RGB888, size);
    const Surface pieces = surface_of(SDL_PIXELFORMAT_RGB888, size);
    ASSERT_TRUE(whole && pieces);
    scaler.draw(pixels, {0, 0, raster_width, raster_height}, whole.get());
    long covered = 0;
    for (int row = 1; row <= TextScreen::last_row; row += 3) {
      for (int column = 1; column <= TextScreen::width; column += 7) {
        const CellArea cells{row, column, std::min(3, 26 - row), std::min(7, 81 - column)};
        const SDL_Rect drawn = scaler.draw(pixels, raster_rect(cells), pieces.get());
        covered += static_cast<long>(drawn.w) * drawn.h;
      }
    }
    EXPECT_EQ(covered, static_cast<long>(place.width) * place.height)
        << "the rectangles overlap or leave gaps";
    EXPECT_EQ(std::memcmp(whole->pixels, pieces->pixels, static_cast<std::size_t>(whole->pitch * whole->h)),
              0);
  }
}

}  // namespace
}  // namespace tivora
