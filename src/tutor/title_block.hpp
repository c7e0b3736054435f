#pragma once
// The two lines that head every screen, drawn right after the screen's clear_screen.

#include "console/console.hpp"

namespace tivora {

void draw_title_block(Console& console);

}  // namespace tivora
