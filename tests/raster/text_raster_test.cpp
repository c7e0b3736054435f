#include "raster/text_raster.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "font/code_page_437_font.hpp"
#include "font/console_font_places.hpp"

namespace tivora {
namespace {

using std::chrono::microseconds;

constexpr const char* system_font = "/usr/share/consolefonts/default8x16.psf.gz";

// The PC text palette as 0xRRGGBB.
constexpr std::uint32_t palette[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                       0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                       0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// Glyphs with every bit pattern somewhere, the rightmost column set in some rows and not others.
CodePage437Font test_font() {
  CodePage437Font font;
  // The sum is cut to its low byte. Code 1 gives 167 (0xA7) in row 0, with the rightmost bit set,
  // and 226 (0xE2) in row 1, with it clear, so both cases of the ninth pixel column occur.
  for (int code = 1; code < 256; ++code) {
    for (int row = 0; row < 16; ++row) {
      font.glyphs[static_cast<std::size_t>(code)][static_cast<std::size_t>(row)] =
          static_cast<std::uint8_t>(code * 167 + row * 59 + (code >> 3) * row);
    }
  }
  // The space must be blank: the redraw steps rely on its looking the same whatever its foreground
  // or blink phase.
  font.glyphs[' '] = {};
  return font;
}

// The colour of one pixel as the PC shows it, worked out from the font's bitmaps alone.
std::uint32_t reference_pixel(const TextScreen& screen, BlinkPhase phase, const CodePage437Font& font, int x,
                              int y) {
  // A cell is 9 by 16 pixels, and rows and columns count from 1: the last pixel, x 719 and y 399,
  // is row 25, column 80, glyph_x 8, glyph_y 15.
  const int row = y / 16 + 1, column = x / 9 + 1, glyph_x = x % 9, glyph_y = y % 16;
  const Cell& cell = screen.at(row, column);
  const std::uint8_t bits = font.glyphs[cell.code][static_cast<std::size_t>(glyph_y)];
  // Bit 7 is the leftmost pixel. The font has only eight columns; the ninth repeats the eighth for
  // codes 0xC0 to 0xDF, so that horizontal lines join up, and is background for the others.
  bool on =
      glyph_x < 8 ? (bits >> (7 - glyph_x)) & 1 : (cell.code >= 0xC0 && cell.code <= 0xDF && (bits & 1));
  // Blinking is applied before the cursor, so the cursor still shows over a character in its
  // hidden phase.
  if ((cell.attribute & 0x80) && !phase.characters_shown) on = false;
  const DisplayCursor& cursor = screen.display;
  if (cursor.visible && phase.cursor_shown && cursor.row == row &&
      std::min<int>(cursor.column, 80) == column) {
    switch (cursor.shape) {
      case CursorShape::start: on = on || glyph_y == 13 || glyph_y == 14; break;
      case CursorShape::underline: on = on || glyph_y == 15; break;
      case CursorShape::half_block: on = on || glyph_y >= 8; break;
    }
  }
  // Bit 7 means blinking and is masked out of the background: 0x9C is colour 12 on colour 1, not
  // on colour 9.
  return on ? palette[cell.attribute & 0x0F] : palette[(cell.attribute >> 4) & 0x07];
}

::testing::AssertionResult shows(const TextRaster& raster, const TextScreen& screen, BlinkPhase phase,
                                 const CodePage437Font& font) {
  const auto& pixels = raster.pixels();
  // Checked first, because the loops below index the buffer without any bounds check.
  if (pixels.size() != 720u * 400 * 4) return ::testing::AssertionFailure() << "size " << pixels.size();
  for (int y = 0; y < 400; ++y) {
    for (int x = 0; x < 720; ++x) {
      // Four bytes a pixel, in the order red, green, blue, alpha.
      const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * 720 + static_cast<std::size_t>(x)) * 4];
      const std::uint32_t want = reference_pixel(screen, phase, font, x, y);
      const std::uint32_t got = std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
      if (got != want || p[3] != 255) {
        return ::testing::AssertionFailure()
               << "pixel x " << x << ", y " << y << " (row " << y / 16 + 1 << ", column " << x / 9 + 1
               << ") is " << std::hex << got << " alpha " << int{p[3]} << ", not " << want;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// Every code and every colour byte, the codes of each row shifted against the colours.
TextScreen every_code_and_colour() {
  TextScreen screen;
  // Codes repeat every 256 cells, and as 5 is odd the colours run through all 256 values in that
  // span. Adding i / 256 shifts the pairing on each pass: code 0 has colour 0 at cell 0 and colour
  // 1 at cell 256.
  for (int i = 0; i < 2000; ++i) {
    screen.cells[static_cast<std::size_t>(i)] =
        Cell{static_cast<std::uint8_t>(i), static_cast<Attribute>(i * 5 + i / 256)};
  }
  screen.display.visible = false;
  return screen;
}

// The test font is always present. The system font joins it only if the file exists and can be
// read; a failed read is passed over here and reported by SystemFontIsDrawn.
std::vector<std::pair<std::string, CodePage437Font>> fonts() {
  std::vector<std::pair<std::string, CodePage437Font>> result{{"test font", test_font()}};
  if (std::filesystem::exists(system_font)) {
    auto font = read_console_font_file(system_font);
    if (auto* usable = std::get_if<CodePage437Font>(&font)) result.emplace_back(system_font, *usable);
  }
  return result;
}

TEST(TextRaster, EveryCodeAndColourInBothPhases) {
  const TextScreen screen = every_code_and_colour();
  for (const auto& [name, font] : fonts()) {
    for (const BlinkPhase phase : {BlinkPhase{true, true}, BlinkPhase{false, true}}) {
      // A new raster for each phase, so the whole picture is drawn afresh and nothing is left over
      // from the other phase.
      TextRaster raster(font);
      raster.draw(screen, phase);
      EXPECT_TRUE(shows(raster, screen, phase, font))
          << name << ", characters shown " << phase.characters_shown;
    }
  }
}

TEST(TextRaster, SystemFontIsDrawn) {
  if (!std::filesystem::exists(system_font))
    GTEST_SKIP() << system_font << " is missing (install console-data)";
  EXPECT_EQ(fonts().size(), 2u) << "the system font could not be read";
}

TEST(TextRaster, CursorShapesInTheForegroundOfTheirCell) {
  struct Case {
    CursorShape shape;
    int row, column;
    Attribute attribute;
    BlinkPhase phase;
    bool visible;
  };
  const Case cases[] = {
      {CursorShape::underline, 1, 1, 0x1E, {true, true}, true},
      {CursorShape::half_block, 25, 80, 0x4F, {true, true}, true},
      {CursorShape::start, 12, 40, 0x07, {true, true}, true},
      {CursorShape::underline, 7, 81, 0x2A, {true, true}, true},   // a full row shows it in column 80
      {CursorShape::half_block, 9, 9, 0x9C, {false, true}, true},  // over a blinking cell, hidden phase
      {CursorShape::half_block, 9, 9, 0x3C, {true, false}, true},  // its own hidden phase
      {CursorShape::half_block, 9, 9, 0x3C, {true, true}, false},  // hidden cursor
  };
  const CodePage437Font font = test_font();
  for (const Case& c : cases) {
    TextScreen screen = every_code_and_colour();
    // Column 81 is a valid cursor position but not a cell, so the colour goes to column 80, where
    // that cursor is shown.
    screen.at(c.row, std::min(c.column, 80)).attribute = c.attribute;
    screen.display = DisplayCursor{static_cast<std::uint8_t>(c.row), static_cast<std::uint8_t>(c.column),
                                   c.visible, c.shape};
    TextRaster raster(font);
    raster.draw(screen, c.phase);
    EXPECT_TRUE(shows(raster, screen, c.phase, font)) << "row " << c.row << ", column " << c.column;
  }
}

std::string describe(const CellArea& a) {
  // Any empty area reads the same, wherever it lies, so the steps can expect a plain {}.
  if (a.empty()) return "nothing";
  return std::to_string(a.rows) + " x " + std::to_string(a.columns) + " from row " + std::to_string(a.row) +
         ", column " + std::to_string(a.column);
}

// One raster drawn again and again: each draw must show what a fresh one would, and redraw only
// the cells that look different.
TEST(TextRaster, RedrawsOnlyWhatLooksDifferent) {
  const CodePage437Font font = test_font();
  TextScreen screen;
  screen.display = DisplayCursor{4, 6, true, CursorShape::underline};
  screen.at(3, 4) = Cell{'7', 0x8E};    // blinking yellow on black
  screen.at(20, 20) = Cell{' ', 0x9F};  // blinks, but a blank looks the same in either phase
  BlinkPhase phase{true, true};
  TextRaster raster(font);

  struct Step {
    const char* what;
    void (*change)(TextScreen&, BlinkPhase&);
    CellArea redrawn;
    // The rows' spans of what was redrawn, when they are not the area itself.
    std::vector<CellArea> spans = {};
  };
  const Step steps[] = {
      {"the first draw", [](TextScreen&, BlinkPhase&) {}, {1, 1, 25, 80}},
      {"nothing changed", [](TextScreen&, BlinkPhase&) {}, {}},
      {"one digit typed", [](TextScreen& s, BlinkPhase&) { s.at(5, 10).code = '3'; }, {5, 10, 1, 1}},
      {"the colour of a blank", [](TextScreen& s, BlinkPhase&) { s.at(6, 1).attribute = 0x0C; }, {}},
      {"characters hidden", [](TextScreen&, BlinkPhase& p) { p.characters_shown = false; }, {3, 4, 1, 1}},
      {"cursor hidden", [](TextScreen&, BlinkPhase& p) { p.cursor_shown = false; }, {4, 6, 1, 1}},
      {"both shown again",
       [](TextScreen&, BlinkPhase& p) {
         p = {true, true};
       },
       {3, 4, 2, 3},
       {{3, 4, 1, 1}, {4, 6, 1, 1}}},
      {"cursor moved", [](TextScreen& s, BlinkPhase&) { s.display.column = 7; }, {4, 6, 1, 2}},
      {"cursor shape",
       [](TextScreen& s, BlinkPhase&) { s.display.shape = CursorShape::half_block; },
       {4, 7, 1, 1}},
      {"cursor off", [](TextScreen& s, BlinkPhase&) { s.display.visible = false; }, {4, 7, 1, 1}},
      {"cursor phase while off", [](TextScreen&, BlinkPhase& p) { p.cursor_shown = false; }, {}},
      {"two far cells",
       [](TextScreen& s, BlinkPhase&) {
         s.at(2, 70).code = 0xC4;
         s.at(24, 3).code = 0xB3;
       },
       {2, 3, 23, 68},
       {{2, 70, 1, 1}, {24, 3, 1, 1}}},
      {"everything",
       [](TextScreen& s, BlinkPhase&) {
         for (Cell& c : s.cells) c = Cell{0xDB, 0x1E};
       },
       {1, 1, 25, 80}},
  };
  for (const Step& step : steps) {
    step.change(screen, phase);
    EXPECT_EQ(describe(raster.draw(screen, phase)), describe(step.redrawn)) << step.what;
    EXPECT_TRUE(shows(raster, screen, phase, font)) << step.what;
    std::vector<CellArea> spans = step.spans;
    if (spans.empty() && !step.redrawn.empty()) spans.push_back(step.redrawn);
    std::string expected, drawn;
    for (const CellArea& a : spans) expected += describe(a) + "; ";
    for (const CellArea& a : raster.drawn_areas()) drawn += describe(a) + "; ";
    EXPECT_EQ(drawn, expected) << step.what;
  }
}

TEST(BlinkPhase, FollowsThePCsRates) {
  const auto character = character_blink_half_period, cursor = cursor_blink_half_period;
  // The cursor flips every half period and the characters every second one, so the pattern repeats
  // after four cursor half periods. Times before zero count as zero.
  const std::pair<microseconds, BlinkPhase> cases[] = {
      {microseconds(0), {true, true}},
      {microseconds(-5), {true, true}},
      {cursor - microseconds(1), {true, true}},
      {cursor, {true, false}},
      {character - microseconds(1), {true, false}},
      {2 * cursor, {false, true}},
      {3 * cursor, {false, false}},
      {2 * character, {true, true}},
  };
  for (const auto& [time, phase] : cases) EXPECT_EQ(blink_phase_at(time), phase) << time.count();
  EXPECT_EQ(cursor, microseconds(114286));  // 8 frames of 70 Hz
  EXPECT_EQ(character, 2 * cursor);
}

TEST(BlinkPhase, TheNextChangeIsWhenThePhaseChanges) {
  // 114285 and 114286 lie just before and on the first cursor flip; 228571 is one microsecond
  // before 228572, where cursor and characters flip together.
  for (const microseconds time :
       {microseconds(0), microseconds(1000), microseconds(114285), microseconds(114286), microseconds(228571),
        microseconds(400000), microseconds(-3)}) {
    const auto wait = until_next_blink_change(time);
    EXPECT_GT(wait.count(), 0);
    // A negative time counts from zero, so for -3 the change is due at 114286, not at 114283.
    const auto later = std::max(microseconds(0), time) + wait;
    // The phase must hold until the last nanosecond and differ at the moment itself, so a wait
    // that is slightly short or slightly long fails.
    EXPECT_EQ(blink_phase_at(later - std::chrono::nanoseconds(1)), blink_phase_at(time)) << time.count();
    EXPECT_FALSE(blink_phase_at(later) == blink_phase_at(time)) << time.count();
  }
}

TEST(TextRaster, AnythingBlinks) {
  struct Case {
    Cell cell;
    bool cursor_visible;
    bool blinks;
  };
  // A cell blinks visibly only if bit 7 is set, its character is not blank and its two colours
  // differ. 0x91 is colour 1 on colour 1, so nothing changes, while 0x99 is colour 9 on colour 1.
  // No font is passed in, so codes 0, 0x20 and 0xFF have to count as blank by their number.
  const Case cases[] = {
      {{'A', 0x07}, false, false}, {{'A', 0x87}, false, true},   {{' ', 0x87}, false, false},
      {{0, 0x87}, false, false},   {{0xFF, 0x87}, false, false}, {{'A', 0x99}, false, true},
      {{'A', 0x88}, false, true},   // dark grey on black
      {{'A', 0x91}, false, false},  // blue on blue
      {{'A', 0x07}, true, true},
  };
  for (const Case& c : cases) {
    TextScreen screen;
    // A visible cursor blinks by itself, so it is off in the cases that judge the cell alone.
    screen.display.visible = c.cursor_visible;
    screen.at(13, 40) = c.cell;
    EXPECT_EQ(TextRaster::anything_blinks(screen), c.blinks)
        << int{c.cell.code} << " " << int{c.cell.attribute};
  }
}

}  // namespace
}  // namespace tivora
