#pragma once
// The farewell: the title block and two lines of thanks, then the normal end of the program.

#include "console/console.hpp"

namespace tivora {

// Raises ProgramEnd after the farewell, with the cursor at row 10, column 1.
[[noreturn]] void run_farewell(Console& console);

}  // namespace tivora
