#pragma once
// The window taken away by the X server rather than closed: destroyed from outside, or the
// program's connection killed. SDL reports neither (Xlib would print an error and exit with 1);
// both end the program as a closed window does (hang_up). Does nothing unless the window is an
// X11 one.

#include <SDL.h>

namespace tivora {

void hang_up_when_x11_takes(SDL_Window* window);

}  // namespace tivora
