#include "vt/pen.hpp"

#include <algorithm>
#include <string_view>

namespace tivora {
namespace {

// Parameter texts of the blink states: 25 off, 5 on.
constexpr std::array<std::string_view, 2> blink_codes{"25", "5"};

// Each parameter's text and its separator.
template <std::size_t colours>
void weigh(const std::array<std::string, colours>& codes, std::array<int, colours>& weights,
           std::array<std::uint8_t, colours>& by_weight, std::array<std::uint8_t, colours>& places) {
  for (std::size_t colour = 0; colour < colours; ++colour) {
    weights[colour] = static_cast<int>(codes[colour].size()) + 1;
    by_weight[colour] = static_cast<std::uint8_t>(colour);
  }
  std::stable_sort(by_weight.begin(), by_weight.end(),
                   [&](std::uint8_t a, std::uint8_t b) { return weights[a] < weights[b]; });
  for (std::size_t place = 0; place < colours; ++place)
    places[by_weight[place]] = static_cast<std::uint8_t>(place);
}

}  // namespace

PenCodes::PenCodes(ColorMode mode) {
  for (int colour = 0; colour < 16; ++colour) {
    append_foreground(mode, colour, foreground_[static_cast<std::size_t>(colour)]);
  }
  for (int colour = 0; colour < 8; ++colour) {
    append_background(mode, colour, background_[static_cast<std::size_t>(colour)]);
  }
  weigh(foreground_, weights_.foreground, weights_.foregrounds_by_weight, weights_.order.foreground);
  weigh(background_, weights_.background, weights_.backgrounds_by_weight, weights_.order.background);
  for (std::size_t blink = 0; blink < blink_codes.size(); ++blink)
    weights_.blink[blink] = static_cast<int>(blink_codes[blink].size()) + 1;
}

void PenCodes::change(Pen& pen, Attribute attribute, bool blank, std::string& out) const {
  bool first = true;
  const auto add = [&](std::string_view parameter) {
    out += first ? "\x1b[" : ";";
    out += parameter;
    first = false;
  };
  const auto background = static_cast<std::int8_t>(background_of(attribute));
  if (pen.background != background) {
    add(background_[static_cast<std::size_t>(background)]);
    pen.background = background;
  }
  if (!blank) {
    const auto foreground = static_cast<std::int8_t>(foreground_of(attribute));
    if (pen.foreground != foreground) {
      add(foreground_[static_cast<std::size_t>(foreground)]);
      pen.foreground = foreground;
    }
    const std::int8_t blink = blinks(attribute) ? 1 : 0;
    if (pen.blink != blink) {
      add(blink_codes[static_cast<std::size_t>(blink)]);
      pen.blink = blink;
    }
  }
  if (!first) out += 'm';
}

void PenCodes::reset(Pen& pen, int background, std::string& out) const {
  out += "\x1b[0;";
  out += background_[static_cast<std::size_t>(background & 7)];
  out += 'm';
  pen = Pen{-1, static_cast<std::int8_t>(background & 7), 0};
}

}  // namespace tivora
