#pragma once
// The two lines that head every screen, drawn right after the screen's clear_screen.

#include <span>

#include "console/console.hpp"
#include "tutor/step.hpp"

namespace tivora {

void draw_title_block(Console& console);

// Its table of steps, T1 and T2.
std::span<const Step> title_block_table();

}  // namespace tivora
