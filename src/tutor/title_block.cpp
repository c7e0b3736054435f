#include "tutor/title_block.hpp"

#include "tutor/palette.hpp"
#include "tutor/step.hpp"

namespace tivora {
namespace {

using namespace palette;

// Both lines fill columns 26 to 45; afterwards the cursor stands at row 4, column 1.
constexpr Step title_block[] = {
    /* T1 */ place_and_print(2, 26, cyan, black, " TIVORA Version 1.0 ", LineEnd::ends),
    /* T2 */ place_and_print(3, 26, light_grey, black, "   By  Ostravinel   ", LineEnd::ends),
};

}  // namespace

void draw_title_block(Console& console) { run_steps(console, title_block); }

std::span<const Step> title_block_table() { return title_block; }

}  // namespace tivora
