#pragma once
// The main menu: the framed list of choices, one key read and echoed, and the dispatch on it.

#include <span>

#include "console/console.hpp"
#include "tutor/screen.hpp"
#include "tutor/step.hpp"
#include "tutor/tutor_state.hpp"

namespace tivora {

// Draws the menu from its clear_screen, takes the choice and returns the screen it leads to.
Screen run_main_menu(Console& console, TutorState& state);

// The screen that an upper-cased choice leads to: A to H by their letters, the Esc character into
// exercise A, every other key back to the menu.
Screen dispatch_choice(const std::string& choice);

// The table of the menu's drawing steps, M2 to M29.
std::span<const Step> main_menu_table();

}  // namespace tivora
