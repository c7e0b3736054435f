#include "tutor/farewell.hpp"

#include "common/run_error.hpp"
#include "tutor/palette.hpp"
#include "tutor/step.hpp"
#include "tutor/title_block.hpp"

namespace tivora {
namespace {

using namespace palette;

constexpr Step farewell_steps[] = {
    /* H2 */ place_step(8, 15, light_grey, black),
    /* H3 */ print_step("Thank you for trying this program. We hope you find", LineEnd::ends),
    /* H4 */ place_step(9, 15, light_grey, black),
    /* H5 */ print_step("it helpful and fun to use.", LineEnd::ends),
};

}  // namespace

std::span<const Step> farewell_table() { return farewell_steps; }

void run_farewell(Console& console) {
  /* H1     */ run_step(console, clear_step());
  /* T1, T2 */ draw_title_block(console);
  /* H2-H5  */ run_steps(console, farewell_steps);
  /* H6     */ console.check_break();
  throw ProgramEnd{};  // the normal end: nothing more is written and nothing restored
}

}  // namespace tivora
