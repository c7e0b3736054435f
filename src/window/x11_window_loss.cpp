/*
 * Ends the program by hang_up when the X server reports BadWindow or BadDrawable for the watched
 * window, or when the connection itself is lost. install hooks the process-wide handlers once,
 * watch arms them with the window's X id, and stop_watching silences them for the takedown.
 * Without TIVORA_WINDOW_X11 all three do nothing.
 */
#include "window/x11_window_loss.hpp"

#include "window/hang_up.hpp"

#if TIVORA_WINDOW_X11
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <unistd.h>
#endif

namespace tivora::x11_window_loss {

#if TIVORA_WINDOW_X11
namespace {

// Reached only from Xlib's handlers, which may not call Xlib again.
Window watched_window = 0;
bool ending = false;
bool installed = false;
XErrorHandler previous_error_handler = nullptr;

int on_error(Display* display, XErrorEvent* error) {
  if (ending) return 0;
  const bool window_gone = error->error_code == BadWindow || error->error_code == BadDrawable;
  if (window_gone && watched_window != 0 && error->resourceid == watched_window) hang_up();
  return previous_error_handler != nullptr ? previous_error_handler(display, error) : 0;
}

int on_connection_lost(Display*) {
  // Xlib ends the process itself if an I/O error handler returns, so this branch must exit here to
  // give status 0.
  if (ending) ::_exit(0);  // the window was going anyway
  hang_up();
}

}  // namespace

void install() {
  if (installed) return;
  installed = true;
  previous_error_handler = XSetErrorHandler(on_error);
  XSetIOErrorHandler(on_connection_lost);
}

void watch(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  ending = false;
  if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
    watched_window = info.info.x11.window;
  }
}

void stop_watching() {
  ending = true;
  watched_window = 0;
}

#else

void install() {}
void watch(SDL_Window*) {}
void stop_watching() {}

#endif

}  // namespace tivora::x11_window_loss
