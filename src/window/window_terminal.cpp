// The window front end at a glance, as every front end's main file opens ([x] done, [~] in part):
//  [x] Break, Pause, Print Screen: the real keys (Ctrl+Pause or Ctrl+Scroll Lock, Pause,
//      Ctrl+Print Screen), and Ctrl+Alt+B, S and P standing in for them
//  [x] key releases
//  [x] Alt with keypad digits
//  [x] blink: drawn here, the characters and the cursor at the PC's rates (pc/text_blink)
//  [x] cursor shapes: the PC's underline and half block, drawn (raster)
//  [x] bell: a tone of its own (bell_tone)
//  [x] printer: printer echo to TIVORA_PRINTER (the program's device)

#include "window/window_terminal.hpp"

#include <algorithm>
#include <climits>
#include <string>
#include <string_view>

#include "window/hang_up.hpp"
#include "window/video_drivers.hpp"
#include "window/x11_window_loss.hpp"

namespace tivora {
namespace {

std::string sdl_error(const char* what) { return std::string(what) + ": " + SDL_GetError(); }

}  // namespace

WindowTerminal::WindowTerminal(const CodePage437Font& font, const WindowOptions& options)
    : aspect_(options.aspect), raster_(font) {
  // SIGINT and SIGTERM end the process by their default action; SDL would make them a quit event.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // A program that waits for a key has no reason to keep the screen from blanking.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  const VideoDriverChoice drivers = choose_video_drivers();
  if (drivers.drivers.empty()) throw WindowError(std::string(no_display_message));
  if (!drivers.asked) SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.drivers.c_str());
  x11_window_loss::install();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (!drivers.asked) throw WindowError(std::string(no_display_message));
    throw WindowError(sdl_error("no window could be opened"));
  }
  // The window's own framebuffer (shared memory with an X server), not one drawn through OpenGL,
  // where the system has one: Wayland and KMSDRM have none but SDL's texture framebuffer.
  const char* const current = SDL_GetCurrentVideoDriver();
  const std::string_view driver = current != nullptr ? current : "";
  if (driver != "wayland" && driver != "KMSDRM") {
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  }

  int scale = options.scale;
  if (scale == 0) {
    SDL_Rect usable{};
    scale = SDL_GetDisplayUsableBounds(0, &usable) == 0
                ? fitting_scale(aspect_, {usable.w, usable.h}, default_window_scale)
                : default_window_scale;
  }
  const PictureSize size = window_size_at(aspect_, scale);
  window_ = SDL_CreateWindow("TIVORA", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                             size.height, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
  if (window_ == nullptr || SDL_GetWindowSurface(window_) == nullptr) {
    const std::string message = sdl_error("no window could be opened");
    x11_window_loss::stop_watching();
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw WindowError(message);
  }
  x11_window_loss::watch(window_);
}

WindowTerminal::~WindowTerminal() {
  x11_window_loss::stop_watching();
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

PictureRect WindowTerminal::picture_place() const {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return {};
  return picture_rect(aspect_, {surface->w, surface->h});
}

void WindowTerminal::present(const TextScreen& screen) {
  last_screen_ = screen;
  blinking_ = TextRaster::anything_blinks(screen);
  if (!presented_) SDL_ShowWindow(window_);
  presented_ = true;
  draw(blink_phase_at(Clock::now() - started_));
}

void WindowTerminal::keep_last_screen(Keyboard& keyboard) {
  if (!presented_) return;
  ended_ = true;
  SDL_SetWindowTitle(window_, ended_window_title);
  // What was typed while the last screen was made is no answer to it.
  keyboard.discard();
  while (!closed_ && !keyboard.key_waiting()) keyboard.pump(wait_forever);
}

std::optional<KeyEvent> WindowTerminal::poll_key(std::chrono::milliseconds timeout) {
  const bool forever = timeout == wait_forever;
  const Clock::time_point deadline = forever ? Clock::time_point::max() : Clock::now() + timeout;
  for (;;) {
    take_available_events();
    if (closed_) return std::nullopt;
    const Clock::time_point now = Clock::now();
    draw_blink_phase();
    bell_.close_when_done(now);
    if (const std::optional<KeyEvent> event = keys_.events().take()) return event;
    if (now >= deadline) return std::nullopt;

    // Sleep until an event comes, or until the deadline, the next blink phase or the end of the
    // bell's tone, whichever is first.
    std::optional<Clock::time_point> until;
    if (!forever) until = deadline;
    if (blinking_) {
      const Clock::time_point phase_change = now + until_next_blink_change(now - started_);
      until = until ? std::min(*until, phase_change) : phase_change;
    }
    if (const auto bell_closes = bell_.close_at())
      until = until ? std::min(*until, *bell_closes) : *bell_closes;
    wait_for_event(until);
  }
}

bool WindowTerminal::key_pending() {
  take_available_events();
  return !keys_.events().empty();
}

void WindowTerminal::bell() { bell_.ring(); }

void WindowTerminal::discard_pending_keys() {
  take_available_events();
  keys_.events().discard_typed_ahead();
}

void WindowTerminal::take_available_events() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) take_event(event);
}

void WindowTerminal::wait_for_event(std::optional<Clock::time_point> until) {
  SDL_Event event;
  int got = 0;
  if (!until) {
    got = SDL_WaitEvent(&event);
  } else {
    // Rounded up, since 0.3 ms cut to 0 would make poll_key() spin until the deadline. A moment
    // already past is clamped to 0.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*until - Clock::now());
    got = SDL_WaitEventTimeout(&event, static_cast<int>(std::clamp<long long>(left.count(), 0, INT_MAX)));
  }
  if (got != 0) take_event(event);
}

void WindowTerminal::take_event(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN: {
      // The text a press typed is queued right after it.
      std::string text;
      SDL_Event next;
      if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
          next.type == SDL_TEXTINPUT &&
          SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT) == 1) {
        text = next.text.text;
      }
      keys_.key(event.key, text);
      if (keys_.take_fullscreen_switch()) switch_fullscreen();
      break;
    }
    case SDL_KEYUP: keys_.key(event.key, {}); break;
    case SDL_TEXTINPUT: keys_.text(event.text.text); break;
    case SDL_QUIT: close(); break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: close(); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
          repaint_ = true;
          if (presented_) show();
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          if (presented_) show();
          break;
        default: break;
      }
      break;
    default: break;
  }
}

void WindowTerminal::draw(BlinkPhase phase) {
  phase_ = phase;
  const CellArea area = raster_.draw(last_screen_, phase);
  SDL_Surface* const surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return;
  if (needs_whole(surface)) {
    paint_whole(surface);
    return;
  }
  if (area.empty()) return;
  presented_rects_.clear();
  for (const CellArea& cells : raster_.drawn_areas()) {
    const SDL_Rect rect = scaler_.draw(raster_.pixels(), raster_rect(cells), surface);
    if (rect.w > 0 && rect.h > 0) presented_rects_.push_back(rect);
  }
  if (!presented_rects_.empty()) {
    SDL_UpdateWindowSurfaceRects(window_, presented_rects_.data(), static_cast<int>(presented_rects_.size()));
  }
}

void WindowTerminal::draw_blink_phase() {
  if (!presented_ || !blinking_) return;
  const BlinkPhase phase = blink_phase_at(Clock::now() - started_);
  if (phase != phase_) draw(phase);
}

bool WindowTerminal::needs_whole(const SDL_Surface* surface) const {
  return repaint_ || surface != painted_ || painted_size_ != PictureSize{surface->w, surface->h};
}

void WindowTerminal::paint_whole(SDL_Surface* surface) {
  repaint_ = false;
  painted_ = surface;
  painted_size_ = {surface->w, surface->h};
  scaler_ = PictureScaler(picture_rect(aspect_, painted_size_));
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  scaler_.draw(raster_.pixels(), {0, 0, raster_width, raster_height}, surface);
  SDL_UpdateWindowSurface(window_);
  presented_rects_.assign(1, SDL_Rect{0, 0, surface->w, surface->h});
}

// The picture on the screen again, as it stands, drawn whole only when the window has changed.
void WindowTerminal::show() {
  SDL_Surface* const surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return;
  if (needs_whole(surface)) {
    paint_whole(surface);
  } else {
    SDL_UpdateWindowSurface(window_);
  }
}

void WindowTerminal::switch_fullscreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  repaint_ = true;
  if (presented_) show();
}

// While the program runs the window goes with the process's connection to the display; after
// its end a close only ends the wait for a key.
void WindowTerminal::close() {
  if (!ended_) hang_up();
  closed_ = true;
}

}  // namespace tivora
