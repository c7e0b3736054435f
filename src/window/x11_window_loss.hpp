#pragma once
// The window taken away by the X server rather than closed: destroyed from outside, or the
// program's connection killed. SDL reports neither (Xlib would print an error and exit with 1);
// both end the program as a closed window does (hang_up). Nothing of this acts unless the
// window is an X11 one.
//
// Xlib's handlers are process-wide, and SDL puts back the ones it found when its video ends, so
// they are installed before SDL's video starts. While SDL takes the window down at the end,
// errors about it are no one's concern: SDL's second connection may still be telling the
// window to wake when it is already gone.

#include <SDL.h>

namespace tivora::x11_window_loss {

// Before SDL's video starts.
void install();
// Once the window exists.
void watch(SDL_Window* window);
// Before the window is taken down.
void stop_watching();

}  // namespace tivora::x11_window_loss
