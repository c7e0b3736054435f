// Where the picture goes in the window, and that the window shows the raster's pixels there.

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "console/console.hpp"
#include "window/picture_layout.hpp"
#include "window/window_options.hpp"
#include "window/window_terminal.hpp"

namespace tivora {
namespace {

// Tests placement first as arithmetic, then the reading of option values, and last the pixels a
// WindowTerminal draws under SDL's dummy video driver. Each LayoutCase pairs an aspect and output
// size with the rectangle picture_rect must return. The pixel test draws one screen twice, through
// a TextRaster of its own as the reference and through the terminal, and compares the two.
struct LayoutCase {
  PictureAspect aspect;
  PictureSize output;
  PictureRect expected;
};

// For 1439 x 800 the width holds 720 once and the height holds 400 twice; the smaller count wins,
// and (1439 - 720) / 2 rounds down to x = 359. Below scale 1 the tighter side decides: 100 rows
// are a quarter of 400, so 720 x 100 gives 180 x 100 at x = 270.
TEST(PictureLayout, TheLargestWholeScaleCentredOnBlackAndShrunkBelowOne) {
  constexpr auto square = PictureAspect::square_pixels;
  constexpr auto tall = PictureAspect::four_by_three;
  const LayoutCase cases[] = {
      {square, {720, 400}, {0, 0, 720, 400}},
      {square, {1440, 800}, {0, 0, 1440, 800}},
      {square, {1439, 800}, {359, 200, 720, 400}},  // one pixel short of scale 2
      {square, {1920, 1080}, {240, 140, 1440, 800}},
      {square, {1000, 400}, {140, 0, 720, 400}},
      {square, {360, 400}, {0, 100, 360, 200}},  // below scale 1: shrunk in its shape
      {square, {720, 100}, {270, 0, 180, 100}},
      {tall, {720, 540}, {0, 0, 720, 540}},
      {tall, {1920, 1080}, {240, 0, 1440, 1080}},
      {tall, {800, 600}, {40, 30, 720, 540}},
      {square, {0, 0}, {0, 0, 0, 0}},
  };
  for (const LayoutCase& c : cases) {
    const PictureRect got = picture_rect(c.aspect, c.output);
    EXPECT_EQ(got, c.expected) << c.output.width << " x " << c.output.height << ": got " << got.x << ", "
                               << got.y << ", " << got.width << " x " << got.height;
  }
}

TEST(PictureLayout, TheWindowTakesTheLargestScaleUpToTheDefaultThatTheDisplayHolds) {
  EXPECT_EQ(fitting_scale(PictureAspect::square_pixels, {1920, 1050}, default_window_scale), 2);
  EXPECT_EQ(fitting_scale(PictureAspect::square_pixels, {1024, 768}, default_window_scale), 1);
  // Scale 2 would need 1080 rows at this aspect, and the display has 1050.
  EXPECT_EQ(fitting_scale(PictureAspect::four_by_three, {1920, 1050}, default_window_scale), 1);
  // The display is narrower than 720, yet the scale stays at 1 and does not fall to 0.
  EXPECT_EQ(fitting_scale(PictureAspect::square_pixels, {640, 480}, default_window_scale), 1);
  EXPECT_EQ(window_size_at(PictureAspect::square_pixels, 1), (PictureSize{720, 400}));
  EXPECT_EQ(window_size_at(PictureAspect::four_by_three, 2), (PictureSize{1440, 1080}));
}

TEST(WindowOptions, ScaleAndAspectFromTheEnvironmentsValues) {
  // Null and the empty string both count as unset. Scale 0 then stands for no choice, though the
  // text "0" is refused below.
  const auto defaults = window_options_from(nullptr, "");
  ASSERT_TRUE(std::holds_alternative<WindowOptions>(defaults));
  EXPECT_EQ(std::get<WindowOptions>(defaults).scale, 0);
  EXPECT_EQ(std::get<WindowOptions>(defaults).aspect, PictureAspect::square_pixels);

  const auto chosen = window_options_from("3", "4:3");
  ASSERT_TRUE(std::holds_alternative<WindowOptions>(chosen));
  EXPECT_EQ(std::get<WindowOptions>(chosen).scale, 3);
  EXPECT_EQ(std::get<WindowOptions>(chosen).aspect, PictureAspect::four_by_three);

  for (const char* scale : {"0", "9", "12", "2x", "-1", " 2"}) {
    const auto wrong = window_options_from(scale, nullptr);
    ASSERT_TRUE(std::holds_alternative<WindowOptionsError>(wrong)) << scale;
    EXPECT_NE(std::get<WindowOptionsError>(wrong).message.find("TIVORA_WINDOW_SCALE"), std::string::npos);
  }
  EXPECT_TRUE(std::holds_alternative<WindowOptionsError>(window_options_from(nullptr, "16:9")));
}

// A font with a glyph that shows every row, so that a misplaced pixel shows.
CodePage437Font striped_font() {
  CodePage437Font font{};
  for (int row = 0; row < CodePage437Font::glyph_height; ++row) {
    // Neighbouring pixels differ both across and down, so a shift by one pixel either way changes
    // the picture.
    font.glyphs['#'][static_cast<std::size_t>(row)] = static_cast<std::uint8_t>(row % 2 == 0 ? 0xAA : 0x55);
  }
  return font;
}

std::vector<std::uint8_t> window_pixels(const WindowTerminal& terminal, int width, int height) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height * 4));
  SDL_Surface* surface = SDL_GetWindowSurface(terminal.window());
  EXPECT_NE(surface, nullptr) << SDL_GetError();
  if (surface == nullptr) return pixels;
  EXPECT_EQ(SDL_ConvertPixels(width, height, surface->format->format, surface->pixels, surface->pitch,
                              SDL_PIXELFORMAT_RGBA32, pixels.data(), width * 4),
            0)
      << SDL_GetError();
  return pixels;
}

TEST(WindowPicture, TheWindowShowsTheRastersPixelsAtEachScale) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  const CodePage437Font font = striped_font();
  TextScreen screen;
  for (int column = 1; column <= TextScreen::width; ++column) {
    // Column 9 gives 9 + 16 * 1 = 0x19. The background stays within 0 to 7, so the blink bit is
    // clear.
    screen.at(1, column) = {'#', static_cast<Attribute>(column % 16 + 16 * (column % 8))};
    screen.at(25, column) = {'#', 0x1E};
  }
  screen.display.visible = false;
  TextRaster expected(font);
  expected.draw(screen, {});

  for (const int scale : {1, 2}) {
    WindowTerminal terminal(font, WindowOptions{scale, PictureAspect::square_pixels});
    terminal.present(screen);
    const int width = raster_width * scale;
    const int height = raster_height * scale;
    // The loops below index the window as if the picture began at 0, 0 and filled each row.
    ASSERT_EQ(terminal.picture_place(), (PictureRect{0, 0, width, height})) << "scale " << scale;
    const std::vector<std::uint8_t> shown = window_pixels(terminal, width, height);
    int wrong = 0;
    for (int y = 0; y < height && wrong < 5; ++y) {
      for (int x = 0; x < width && wrong < 5; ++x) {
        const auto at = static_cast<std::size_t>((y * width + x) * 4);
        // Each raster pixel covers a scale x scale block: at scale 2, window pixel 5, 3 comes from
        // raster pixel 2, 1.
        const auto from = static_cast<std::size_t>(((y / scale) * raster_width + x / scale) * 4);
        // Alpha, the fourth byte, is left out of the comparison.
        for (std::size_t channel = 0; channel < 3; ++channel) {
          if (shown[at + channel] != expected.pixels()[from + channel]) {
            ADD_FAILURE() << "scale " << scale << ": pixel " << x << ", " << y << " differs";
            ++wrong;
            break;
          }
        }
      }
    }
  }
}

// A change puts on the screen only its cells' rectangles, scaled; a resize draws everything.
TEST(WindowPicture, AChangePresentsOnlyItsCellsAndAResizeTheWhole) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  const CodePage437Font font = striped_font();
  WindowTerminal terminal(font, WindowOptions{2, PictureAspect::square_pixels});
  TextScreen screen;
  screen.display.visible = false;
  auto described = [&] {
    std::string text;
    for (const SDL_Rect& r : terminal.presented_rects()) {
      text += std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" +
              std::to_string(r.h) + "; ";
    }
    return text;
  };
  terminal.present(screen);
  EXPECT_EQ(described(), "0,0 1440x800; ");
  screen.at(5, 10) = {'#', 0x1E};
  terminal.present(screen);
  EXPECT_EQ(described(), "162,128 18x32; ");
  screen.at(2, 70) = {'#', 0x1E};
  screen.at(24, 3) = {'#', 0x1E};
  terminal.present(screen);
  EXPECT_EQ(described(), "1242,32 18x32; 36,736 18x32; ");

  // The pixels of the window that differ from the raster of the screen, letter box included.
  auto wrong_pixels = [&](PictureSize size, PictureRect place, int scale) {
    const std::vector<std::uint8_t> shown = window_pixels(terminal, size.width, size.height);
    TextRaster expected(font);
    expected.draw(screen, {});
    const std::uint8_t black[3] = {0, 0, 0};
    int wrong = 0;
    for (int y = 0; y < size.height; ++y) {
      for (int x = 0; x < size.width; ++x) {
        const bool inside =
            x >= place.x && x < place.x + place.width && y >= place.y && y < place.y + place.height;
        const std::uint8_t* want =
            inside ? &expected.pixels()[raster_offset((x - place.x) / scale, (y - place.y) / scale)] : black;
        if (std::memcmp(&shown[static_cast<std::size_t>((y * size.width + x) * 4)], want, 3) != 0) ++wrong;
      }
    }
    return wrong;
  };

  SDL_SetWindowSize(terminal.window(), 1600, 900);
  SDL_PumpEvents();
  screen.at(5, 11) = {'#', 0x1E};
  terminal.present(screen);
  EXPECT_EQ(described(), "0,0 1600x900; ");
  EXPECT_EQ(terminal.picture_place(), (PictureRect{80, 50, 1440, 800}));
  EXPECT_EQ(wrong_pixels({1600, 900}, {80, 50, 1440, 800}, 2), 0);

  // Alt+Enter: full screen on the dummy display of 1024 x 768, where scale 1 is the largest.
  SDL_Event alt_enter{};
  alt_enter.type = SDL_KEYDOWN;
  alt_enter.key = {SDL_KEYDOWN,
                   0,
                   SDL_GetWindowID(terminal.window()),
                   SDL_PRESSED,
                   0,
                   0,
                   0,
                   {SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT, 0}};
  SDL_PushEvent(&alt_enter);
  EXPECT_FALSE(terminal.key_pending());
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(terminal.window(), &width, &height);
  ASSERT_EQ(width, 1024);
  ASSERT_EQ(height, 768);
  EXPECT_EQ(described(), "0,0 1024x768; ");
  EXPECT_EQ(wrong_pixels({1024, 768}, {152, 184, 720, 400}, 1), 0);
}

// After the program's end the window waits for a key press, which a release, Shift alone or
// the keys typed before do not give; a close ends the wait as well.
TEST(WindowPicture, TheEndedWindowWaitsForAKeyOrItsClose) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  const CodePage437Font font = striped_font();
  auto key = [](Uint32 type, SDL_Scancode scancode, SDL_Keycode sym) {
    SDL_Event event{};
    event.type = type;
    event.key.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = sym;
    SDL_PushEvent(&event);
  };
  for (const bool by_close : {false, true}) {
    WindowTerminal terminal(font, WindowOptions{1, PictureAspect::square_pixels});
    Console console(terminal);
    terminal.present(console.screen());
    key(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_a);  // typed before the end
    std::atomic<bool> ending_sent = false;
    std::thread user([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      key(SDL_KEYUP, SDL_SCANCODE_A, SDLK_a);
      key(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT);
      key(SDL_KEYUP, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT);
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      ending_sent = true;
      if (by_close) {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
      } else {
        key(SDL_KEYDOWN, SDL_SCANCODE_B, SDLK_b);
      }
    });
    terminal.keep_last_screen(console.keyboard());  // a close here would end the process if it hung up
    user.join();
    EXPECT_TRUE(ending_sent) << (by_close ? "close" : "key") << ": the wait ended before its key";
    EXPECT_STREQ(SDL_GetWindowTitle(terminal.window()), ended_window_title);
  }
}

}  // namespace
}  // namespace tivora
