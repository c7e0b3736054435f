#pragma once
// The exhaustive search for the next cell to draw: the same drawing as draw_changes, found by
// looking at every changed cell at every step. The reference that draw_changes must match.

#include <string>

#include "vt/glyphs.hpp"
#include "vt/pen.hpp"
#include "vt/shown_terminal.hpp"

namespace tivora {

void exhaustive_draw_changes(ShownTerminal& shown, const CellGrid& wanted, const PenCodes& pens,
                             const Glyphs& glyphs, int next_attribute, std::string& out);

}  // namespace tivora
