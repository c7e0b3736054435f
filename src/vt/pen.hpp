#pragma once
// The terminal's SGR state as far as the screen's colours go, and the shortest change of it that
// draws a cell: only the parameters that differ, combined in one CSI. A blank needs only its
// background.

#include <array>
#include <cstdint>
#include <string>

#include "console/cell.hpp"
#include "vt/palette.hpp"

namespace tivora {

// -1 marks a part the renderer does not know (or has left at the terminal's default).
struct Pen {
  std::int8_t foreground = -1;  // 0..15
  std::int8_t background = -1;  // 0..7
  std::int8_t blink = -1;       // 0 or 1
  friend constexpr bool operator==(const Pen&, const Pen&) = default;
};

// Whether the pen draws a cell of this attribute as it should look.
constexpr bool pen_draws(const Pen& pen, Attribute attribute, bool blank) {
  if (pen.background != background_of(attribute)) return false;
  if (blank) return true;
  return pen.foreground == foreground_of(attribute) && pen.blink == (blinks(attribute) ? 1 : 0);
}

// The pen that draws a glyph of this attribute.
constexpr Pen pen_for(Attribute attribute) {
  return {static_cast<std::int8_t>(foreground_of(attribute)),
          static_cast<std::int8_t>(background_of(attribute)),
          static_cast<std::int8_t>(blinks(attribute) ? 1 : 0)};
}

// An order of the colours: the place of each in it.
struct ColourOrder {
  std::array<std::uint8_t, 16> foreground{};
  std::array<std::uint8_t, 8> background{};
};

// The bytes of an SGR change by part, for weighing many changes at once: a change costs 2 (CSI and
// 'm') plus, for each part that differs, its parameter and a separator (the separators between
// the parameters and one in place of the first, which has none). The colours also come
// ordered cheapest first (the first of equals the lowest).
struct PenWeights {
  std::array<int, 16> foreground{};
  std::array<int, 8> background{};
  std::array<int, 2> blink{};  // by state: off, on
  std::array<std::uint8_t, 16> foregrounds_by_weight{};
  std::array<std::uint8_t, 8> backgrounds_by_weight{};
  ColourOrder order;  // the place of each colour in those

  // The bytes of a change whose differing parts weigh `weight` together: CSI and 'm' around
  // them, nothing when no part differs.
  static constexpr int change_bytes(int weight) { return weight > 0 ? weight + 2 : 0; }

  // Bytes of the SGR sequence that makes `pen` draw the cell; 0 when it already does.
  int change_cost(const Pen& pen, Attribute attribute, bool blank) const {
    const int back = background_of(attribute);
    int weight = back != pen.background ? background[static_cast<std::size_t>(back)] : 0;
    if (!blank) {
      const int fore = foreground_of(attribute);
      const int blinking = blinks(attribute) ? 1 : 0;
      if (fore != pen.foreground) weight += foreground[static_cast<std::size_t>(fore)];
      if (blinking != pen.blink) weight += blink[static_cast<std::size_t>(blinking)];
    }
    return change_bytes(weight);
  }
};

class PenCodes {
 public:
  explicit PenCodes(ColorMode mode);

  // Appends the SGR sequence that makes `pen` draw the cell (as many bytes as
  // PenWeights::change_cost counts) and updates the pen.
  void change(Pen& pen, Attribute attribute, bool blank, std::string& out) const;
  // Appends "CSI 0 ; background m": every other attribute of the terminal off, the foreground
  // left unknown.
  void reset(Pen& pen, int background, std::string& out) const;

  const PenWeights& weights() const { return weights_; }

 private:
  std::array<std::string, 16> foreground_;
  std::array<std::string, 8> background_;
  PenWeights weights_;
};

}  // namespace tivora
