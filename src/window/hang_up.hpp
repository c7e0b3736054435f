#pragma once
// The end of the program when its window goes: at once and silently, by SIGHUP's default action,
// as the terminal program ends when its terminal hangs up. The exit status a shell shows is 129.

namespace tivora {

[[noreturn]] void hang_up();

}  // namespace tivora
