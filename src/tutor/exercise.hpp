#pragma once
// The one routine that runs every exercise through the same shape of steps.

#include "console/console.hpp"
#include "tutor/screen.hpp"
#include "tutor/tutor_state.hpp"

namespace tivora {

// Runs one round of the exercise from its clear_screen: its numbers, its result line and its
// continuation question, which repeats until Y or N. Returns the same exercise for Y and the main
// menu for N.
Screen run_exercise(Console& console, TutorState& state, Screen exercise);

}  // namespace tivora
