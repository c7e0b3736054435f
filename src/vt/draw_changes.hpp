#pragma once
// Draws the cells that look different on the terminal, in the order that costs the fewest bytes
// as far as a greedy choice can tell: each time the changed cell that is cheapest to reach (cursor
// move plus SGR change), so that a run continues for free and cells of one colour are drawn
// together. Long runs of blanks are erased with ECH.
//
// next_attribute: the attribute of the next character the program writes (the screen's attribute
// while the display cursor is shown), or -1. While changed cells that need another pen remain,
// the glyphs of that attribute wait, so that the frame leaves the pen drawing the next typed
// character. Each glyph is written in the character set it needs, selected first when the
// terminal draws from the other.

#include <string>

#include "vt/glyphs.hpp"
#include "vt/pen.hpp"
#include "vt/shown_terminal.hpp"

namespace tivora {

void draw_changes(ShownTerminal& shown, const CellGrid& wanted, const PenCodes& pens, const Glyphs& glyphs,
                  int next_attribute, std::string& out);

// Moves the terminal's cursor to the cell the shortest way; the cells of the area must already
// look as `wanted` (a move may write a few of them again).
void move_cursor(ShownTerminal& shown, const CellGrid& wanted, const Glyphs& glyphs, int row, int column,
                 std::string& out);

}  // namespace tivora
