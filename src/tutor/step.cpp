/*
 * Plays a table of steps in order; a step's flags choose its operations, and one that does not
 * place prints wherever earlier steps left cursor and colours.
 */
#include "tutor/step.hpp"

namespace tivora {

void run_step(Console& console, const Step& step) {
  console.check_break();
  if (step.clears) console.clear_screen();
  if (step.places) {
    console.locate(step.row, step.column, step.where);
    console.set_color(step.foreground, step.background, step.where);
  }
  if (step.prints) console.print_text(step.text, step.line_end == LineEnd::ends, step.where);
}

void run_steps(Console& console, std::span<const Step> steps) {
  for (const Step& step : steps) run_step(console, step);
}

}  // namespace tivora
