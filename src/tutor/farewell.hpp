#pragma once
// The farewell: the title block and two lines of thanks, then the normal end of the program.

#include <span>

#include "console/console.hpp"
#include "tutor/step.hpp"

namespace tivora {

// Raises ProgramEnd after the farewell, with the cursor at row 10, column 1.
[[noreturn]] void run_farewell(Console& console);

// Its table of steps, H2 to H5.
std::span<const Step> farewell_table();

}  // namespace tivora
