#pragma once
// The 16 colours of the PC text palette as a terminal can be told them: exact 24-bit RGB, the
// nearest of the 256 indexed colours, or the 16 basic SGR colours.

#include <cstdint>
#include <string>
#include <string_view>

#include "pc/text_palette.hpp"

namespace tivora {

enum class ColorMode : std::uint8_t { basic16, indexed256, truecolor };

// The colour mode the terminal announces: truecolor when COLORTERM says "truecolor" or "24bit",
// or TERM names a direct-colour terminal; 256 colours when TERM names a 256-colour terminal;
// else the 16 basic colours.
ColorMode color_mode_for(std::string_view term, std::string_view colorterm);

// The ANSI colour number 0..15 of a PC colour (the PC has blue in bit 0, ANSI has red there).
int ansi_number(int pc_colour);
// The nearest of the 256 indexed colours, taken from the 6x6x6 cube and the grey ramp (never
// from the 16 colours that themes remap).
int nearest_256(int pc_colour);

// Appends the SGR parameters that select a PC colour as foreground or background, without a
// separator: "38;2;170;85;0", "38;5;130" or "33" for brown. The background takes colours 0..7.
void append_foreground(ColorMode mode, int pc_colour, std::string& out);
void append_background(ColorMode mode, int pc_colour, std::string& out);

}  // namespace tivora
