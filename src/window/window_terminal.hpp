#pragma once
// The Console's terminal in a window of its own: the TextScreen drawn as the PC colour text
// display (text_raster), PC key events from the real keyboard (sdl_key_events).
//
// The window opens when the first screen is presented, so that the first thing it shows is the
// program's picture, and closes with the terminal. While the program waits, the terminal sleeps
// in SDL's wait until an event comes or, while something on the screen blinks, until the next
// blink phase, which it draws itself; nothing at all wakes it while nothing blinks.
//
// Closing the window ends the program at once and silently, as a hang-up ends the terminal
// program: the window goes and the process dies by SIGHUP. SDL's own handlers for SIGINT and
// SIGTERM are kept out, so that those signals end the process at once as well.

#include <SDL.h>

#include <chrono>
#include <deque>
#include <optional>
#include <stdexcept>

#include "console/key_event.hpp"
#include "console/terminal.hpp"
#include "console/text_screen.hpp"
#include "font/code_page_437_font.hpp"
#include "raster/text_raster.hpp"
#include "window/bell_tone.hpp"
#include "window/sdl_key_events.hpp"
#include "window/window_options.hpp"

namespace tivora {

// SDL could not give a window; what() says why in one line.
class WindowError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class WindowTerminal final : public Terminal {
 public:
  using Clock = std::chrono::steady_clock;

  // Starts SDL's video and makes the window (still hidden) at the scale of `options`.
  WindowTerminal(const CodePage437Font& font, const WindowOptions& options);
  ~WindowTerminal() override;
  WindowTerminal(const WindowTerminal&) = delete;
  WindowTerminal& operator=(const WindowTerminal&) = delete;

  void present(const TextScreen& screen) override;
  std::optional<KeyEvent> poll_key(std::chrono::milliseconds timeout) override;
  bool key_pending() override;
  void bell() override;
  void discard_pending_keys() override;

  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  // The picture's place in the window's pixels.
  PictureRect picture_place() const;

 private:
  void take_event(const SDL_Event& event);
  void take_available_events();
  void wait_for_event(std::optional<Clock::time_point> until);
  void draw(BlinkPhase phase);
  void draw_blink_phase();
  void show();
  void switch_fullscreen();
  [[noreturn]] void end_by_close();

  PictureAspect aspect_;
  TextRaster raster_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  Clock::time_point started_ = Clock::now();  // the blink clock's start

  TextScreen last_screen_{};  // the screen presented last, for blink phases and repaints
  bool presented_ = false;
  bool blinking_ = false;  // something on last_screen_ blinks
  BlinkPhase phase_{};     // the phase drawn last

  SdlKeyEvents keys_;
  BellTone bell_;
};

}  // namespace tivora
