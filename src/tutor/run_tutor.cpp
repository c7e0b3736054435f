#include "tutor/run_tutor.hpp"

#include "tutor/exercise.hpp"
#include "tutor/farewell.hpp"
#include "tutor/main_menu.hpp"
#include "tutor/screen.hpp"
#include "tutor/tutor_state.hpp"

namespace tivora {

// The screens are states of one loop: each runs from its first step to its jump and names the
// next, so nothing is stacked however long the user goes on.
void run_tutor(Console& console) {
  TutorState state;
  console.clear_screen();
  Screen screen = Screen::main_menu;
  for (;;) {
    switch (screen) {
      case Screen::main_menu: screen = run_main_menu(console, state); break;
      case Screen::farewell: run_farewell(console);
      default: screen = run_exercise(console, state, screen); break;
    }
  }
}

}  // namespace tivora
