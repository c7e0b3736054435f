#pragma once

#include "console/console.hpp"

namespace tivora {

// The Tutor: the menu, the seven exercises and the farewell. Never returns normally: it leaves by
// raising ProgramEnd after the farewell, or by a RunError or the user's break.
[[noreturn]] void run_tutor(Console& console);

}  // namespace tivora
