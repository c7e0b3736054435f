#include "window/picture_scaler.hpp"

#include <algorithm>
#include <array>
#include <cstring>

namespace tivora {
namespace {

// The raster position under the centre of position `at` of `size` positions showing `unit`.
std::vector<int> sources(int size, int unit) {
  std::vector<int> source(static_cast<std::size_t>(size));
  for (int at = 0; at < size; ++at) {
    source[static_cast<std::size_t>(at)] = static_cast<int>((2LL * at + 1) * unit / (2LL * size));
  }
  return source;
}

std::vector<int> firsts(const std::vector<int>& source, int unit) {
  std::vector<int> first(static_cast<std::size_t>(unit) + 1);
  std::size_t at = 0;
  for (int s = 0; s <= unit; ++s) {
    while (at < source.size() && source[at] < s) ++at;
    first[static_cast<std::size_t>(s)] = static_cast<int>(at);
  }
  return first;
}

// A raster pixel (red, green, blue, alpha bytes) in the surface's format.
std::uint32_t converted(const std::uint8_t* pixel, const SDL_PixelFormat& format) {
  if (format.palette != nullptr) return SDL_MapRGB(&format, pixel[0], pixel[1], pixel[2]);
  return (std::uint32_t{pixel[0]} >> format.Rloss) << format.Rshift |
         (std::uint32_t{pixel[1]} >> format.Gloss) << format.Gshift |
         (std::uint32_t{pixel[2]} >> format.Bloss) << format.Bshift | format.Amask;
}

// Stores `count` pixels of the surface's format at `out`, as its BytesPerPixel lay them out.
void store(const std::uint32_t* line, int count, int pixel_bytes, std::uint8_t* out) {
  switch (pixel_bytes) {
    case 4: std::memcpy(out, line, static_cast<std::size_t>(count) * 4); break;
    case 2:
      for (int i = 0; i < count; ++i) {
        const auto value = static_cast<std::uint16_t>(line[i]);
        std::memcpy(out + 2 * i, &value, 2);
      }
      break;
    case 3:
      for (int i = 0; i < count; ++i) {
        const std::uint32_t value = line[i];
        if constexpr (SDL_BYTEORDER == SDL_LIL_ENDIAN) {
          std::memcpy(out + 3 * i, &value, 3);
        } else {
          std::memcpy(out + 3 * i, reinterpret_cast<const std::uint8_t*>(&value) + 1, 3);
        }
      }
      break;
    default:
      for (int i = 0; i < count; ++i) out[i] = static_cast<std::uint8_t>(line[i]);
      break;
  }
}

}  // namespace

PictureScaler::PictureScaler(PictureRect place)
    : place_(place),
      source_x_(sources(place.width, raster_width)),
      source_y_(sources(place.height, raster_height)),
      first_x_(firsts(source_x_, raster_width)),
      first_y_(firsts(source_y_, raster_height)) {}

SDL_Rect PictureScaler::draw(const std::vector<std::uint8_t>& pixels, RasterRect area,
                             SDL_Surface* surface) const {
  // The area within the raster.
  const int area_left = std::clamp(area.x, 0, raster_width);
  const int area_right = std::clamp(area.x + area.width, area_left, raster_width);
  const int area_top = std::clamp(area.y, 0, raster_height);
  const int area_bottom = std::clamp(area.y + area.height, area_top, raster_height);
  const int left = first_x_[static_cast<std::size_t>(area_left)];
  const int right = first_x_[static_cast<std::size_t>(area_right)];
  const int top = first_y_[static_cast<std::size_t>(area_top)];
  const int bottom = first_y_[static_cast<std::size_t>(area_bottom)];
  if (left >= right || top >= bottom) return {};
  const SDL_Rect drawn{place_.x + left, place_.y + top, right - left, bottom - top};
  // A surface smaller than the place (one that changed size under it) is left alone.
  if (drawn.x < 0 || drawn.y < 0 || drawn.x + drawn.w > surface->w || drawn.y + drawn.h > surface->h)
    return {};

  const SDL_PixelFormat& format = *surface->format;
  const int pixel_bytes = format.BytesPerPixel;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return {};
  std::array<std::uint32_t, raster_width> row{};  // the raster row's pixels in the surface's format
  std::vector<std::uint32_t> line(static_cast<std::size_t>(drawn.w));
  auto* const base = static_cast<std::uint8_t*>(surface->pixels);
  const std::uint8_t* previous = nullptr;
  int previous_source = -1;
  for (int y = top; y < bottom; ++y) {
    std::uint8_t* out = base + static_cast<std::ptrdiff_t>(place_.y + y) * surface->pitch +
                        static_cast<std::ptrdiff_t>(drawn.x) * pixel_bytes;
    const int source = source_y_[static_cast<std::size_t>(y)];
    if (source == previous_source) {  // the same raster row again: a copy of the row above
      std::memcpy(out, previous, static_cast<std::size_t>(drawn.w) * static_cast<std::size_t>(pixel_bytes));
    } else {
      const std::uint8_t* in = pixels.data() + raster_offset(0, source);
      for (int x = area_left; x < area_right; ++x) {
        row[static_cast<std::size_t>(x)] = converted(in + raster_offset(x, 0), format);
      }
      for (int x = left; x < right; ++x) {
        line[static_cast<std::size_t>(x - left)] =
            row[static_cast<std::size_t>(source_x_[static_cast<std::size_t>(x)])];
      }
      store(line.data(), drawn.w, pixel_bytes, out);
    }
    previous = out;
    previous_source = source;
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return drawn;
}

}  // namespace tivora
