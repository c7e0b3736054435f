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

#include "window/hang_up.hpp"
#include "window/x11_window_loss.hpp"

namespace tivora {
namespace {

constexpr int bytes_per_pixel = 4;
constexpr int raster_stride = raster_width * bytes_per_pixel;

std::string sdl_error(const char* what) { return std::string(what) + ": " + SDL_GetError(); }

}  // namespace

WindowTerminal::WindowTerminal(const CodePage437Font& font, const WindowOptions& options)
    : aspect_(options.aspect), raster_(font) {
  // SIGINT and SIGTERM end the process by their default action; SDL would make them a quit event.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // A program that waits for a key has no reason to keep the screen from blanking.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // SDL's software renderer draws the small picture in a few milliseconds, starts at once and
  // keeps no threads; SDL_RENDER_DRIVER can still name another.
  SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  x11_window_loss::install();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw WindowError(sdl_error("no window could be opened"));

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
  if (window_ != nullptr) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_ != nullptr) {
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, raster_width,
                                 raster_height);
  }
  if (texture_ == nullptr) {
    const std::string message = sdl_error("no window could be opened");
    x11_window_loss::stop_watching();
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw WindowError(message);
  }
  SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
  x11_window_loss::watch(window_);
}

WindowTerminal::~WindowTerminal() {
  x11_window_loss::stop_watching();
  SDL_DestroyTexture(texture_);
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

PictureRect WindowTerminal::picture_place() const {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  return picture_rect(aspect_, {width, height});
}

void WindowTerminal::present(const TextScreen& screen) {
  last_screen_ = screen;
  blinking_ = TextRaster::anything_blinks(screen);
  if (!presented_) SDL_ShowWindow(window_);
  presented_ = true;
  draw(blink_phase_at(Clock::now() - started_));
}

std::optional<KeyEvent> WindowTerminal::poll_key(std::chrono::milliseconds timeout) {
  const bool forever = timeout == wait_forever;
  const Clock::time_point deadline = forever ? Clock::time_point::max() : Clock::now() + timeout;
  for (;;) {
    take_available_events();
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
    case SDL_QUIT: end_by_close();
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: end_by_close();
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
          if (presented_) show();
          break;
        default: break;
      }
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      SDL_UpdateTexture(texture_, nullptr, raster_.pixels().data(), raster_stride);
      if (presented_) show();
      break;
    default: break;
  }
}

void WindowTerminal::draw(BlinkPhase phase) {
  phase_ = phase;
  const CellArea area = raster_.draw(last_screen_, phase);
  if (area.empty()) return;
  const SDL_Rect rect{(area.column - 1) * raster_cell_width, (area.row - 1) * raster_cell_height,
                      area.columns * raster_cell_width, area.rows * raster_cell_height};
  const std::uint8_t* first = raster_.pixels().data() + rect.y * raster_stride + rect.x * bytes_per_pixel;
  SDL_UpdateTexture(texture_, &rect, first, raster_stride);
  show();
}

void WindowTerminal::draw_blink_phase() {
  if (!presented_ || !blinking_) return;
  const BlinkPhase phase = blink_phase_at(Clock::now() - started_);
  if (phase != phase_) draw(phase);
}

void WindowTerminal::show() {
  const PictureRect place = picture_place();
  const SDL_Rect destination{place.x, place.y, place.width, place.height};
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, &destination);
  SDL_RenderPresent(renderer_);
}

void WindowTerminal::switch_fullscreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  if (presented_) show();
}

// The window goes with the process's connection to the display.
void WindowTerminal::end_by_close() { hang_up(); }

}  // namespace tivora
