#include "window/x11_window_loss.hpp"

#include "window/hang_up.hpp"

#if TIVORA_WINDOW_X11
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#endif

namespace tivora {

#if TIVORA_WINDOW_X11
namespace {

// Reached only from Xlib's handlers, which may not call Xlib again.
Window watched_window = 0;
XErrorHandler previous_error_handler = nullptr;

int on_x11_error(Display* display, XErrorEvent* error) {
  const bool window_gone = error->error_code == BadWindow || error->error_code == BadDrawable;
  if (window_gone && error->resourceid == watched_window) hang_up();
  return previous_error_handler != nullptr ? previous_error_handler(display, error) : 0;
}

int on_x11_connection_lost(Display*) { hang_up(); }

}  // namespace

void hang_up_when_x11_takes(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
  watched_window = info.info.x11.window;
  previous_error_handler = XSetErrorHandler(on_x11_error);
  XSetIOErrorHandler(on_x11_connection_lost);
}

#else

void hang_up_when_x11_takes(SDL_Window*) {}

#endif

}  // namespace tivora
