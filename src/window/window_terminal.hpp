#pragma once
// The Console's terminal in a window of its own: the TextScreen drawn as the PC colour text
// display (text_raster), PC key events from the real keyboard (sdl_key_events).
//
// The window opens when the first screen is presented, so that the first thing it shows is the
// program's picture, and closes with the terminal. While the program waits, the terminal sleeps
// in SDL's wait until an event comes or, while something on the screen blinks, until the next
// blink phase, which it draws itself; nothing at all wakes it while nothing blinks.
//
// The picture goes into the window's own surface, in its pixel format: a change puts on the
// screen only the rectangles of the cells it redrew, scaled; the whole window is drawn again only
// when its size or surface changes.
//
// Closing the window ends the program at once and silently, as a hang-up ends the terminal
// program: the window goes and the process dies by SIGHUP. SDL's own handlers for SIGINT and
// SIGTERM are kept out, so that those signals end the process at once as well. After the program
// has ended, keep_last_screen keeps its last screen on view until a key or the window's close.

#include <SDL.h>

#include <chrono>
#include <optional>
#include <stdexcept>

#include <vector>

#include "console/key_event.hpp"
#include "console/keyboard.hpp"
#include "console/terminal.hpp"
#include "console/text_screen.hpp"
#include "font/code_page_437_font.hpp"
#include "raster/text_raster.hpp"
#include "window/bell_tone.hpp"
#include "window/picture_scaler.hpp"
#include "window/sdl_key_events.hpp"
#include "window/window_options.hpp"

namespace tivora {

// SDL could not give a window; what() says why in one line.
class WindowError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The title of a window whose program has ended.
inline constexpr const char* ended_window_title = "TIVORA - ended: press any key or close the window";

class WindowTerminal final : public Terminal {
 public:
  using Clock = std::chrono::steady_clock;

  // Starts SDL's video and makes the window (still hidden) at the scale of `options`. Without a
  // display (video_drivers.hpp) the WindowError says no_display_message.
  WindowTerminal(const CodePage437Font& font, const WindowOptions& options);
  ~WindowTerminal() override;
  WindowTerminal(const WindowTerminal&) = delete;
  WindowTerminal& operator=(const WindowTerminal&) = delete;

  void present(const TextScreen& screen) override;
  std::optional<KeyEvent> poll_key(std::chrono::milliseconds timeout) override;
  bool key_pending() override;
  void bell() override;
  void discard_pending_keys() override;

  // After the program's end, with no key asked for: the window keeps its last screen, titled as
  // ended, until a key press (taken through `keyboard`, as any other) or the window's close, which
  // then only returns. Returns at once when nothing was ever presented.
  void keep_last_screen(Keyboard& keyboard);

  SDL_Window* window() const { return window_; }
  // The picture's place in the window's pixels.
  PictureRect picture_place() const;
  // The window's rectangles that the last change put on the screen (the whole window when it was
  // drawn whole).
  const std::vector<SDL_Rect>& presented_rects() const { return presented_rects_; }

 private:
  void take_event(const SDL_Event& event);
  void take_available_events();
  void wait_for_event(std::optional<Clock::time_point> until);
  void draw(BlinkPhase phase);
  void draw_blink_phase();
  // Whether the picture must be drawn whole: the surface is new, or the window has changed.
  bool needs_whole(const SDL_Surface* surface) const;
  void paint_whole(SDL_Surface* surface);
  void show();
  void switch_fullscreen();
  void close();

  PictureAspect aspect_;
  TextRaster raster_;
  SDL_Window* window_ = nullptr;
  PictureScaler scaler_;
  SDL_Surface* painted_ = nullptr;  // the surface the picture was drawn on whole, and its size
  PictureSize painted_size_;
  bool repaint_ = true;  // the window changed: draw the picture whole on the next show
  std::vector<SDL_Rect> presented_rects_;
  Clock::time_point started_ = Clock::now();  // the blink clock's start

  TextScreen last_screen_{};  // the screen presented last, for blink phases and repaints
  bool presented_ = false;
  bool blinking_ = false;  // something on last_screen_ blinks
  BlinkPhase phase_{};     // the phase drawn last
  bool ended_ = false;     // the program has ended: a close only ends keep_last_screen
  bool closed_ = false;    // and the window was closed

  SdlKeyEvents keys_;
  BellTone bell_;
};

}  // namespace tivora
