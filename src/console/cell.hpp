#pragma once

#include <cstdint>

namespace tivora {

// One colour byte of the PC text palette: bits 0-3 foreground, bits 4-6 background, bit 7 blink.
using Attribute = std::uint8_t;

constexpr int foreground_of(Attribute a) { return a & 0x0F; }
constexpr int background_of(Attribute a) { return (a >> 4) & 0x07; }
constexpr bool blinks(Attribute a) { return (a & 0x80) != 0; }

// One character cell: a code page 437 code and its colours.
struct Cell {
  std::uint8_t code = ' ';
  Attribute attribute = 7;
  friend constexpr bool operator==(const Cell&, const Cell&) = default;
};

}  // namespace tivora
