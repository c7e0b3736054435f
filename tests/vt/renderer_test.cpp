#include "vt/renderer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <regex>
#include <string>
#include <string_view>

#include "console/console.hpp"
#include "support/fake_terminal.hpp"
#include "support/menu_picture.hpp"
#include "support/vterm_screen.hpp"
#include "tutor/exercise.hpp"
#include "vt/screen_view.hpp"

namespace tivora {
namespace {

constexpr ColorMode all_modes[] = {ColorMode::basic16, ColorMode::indexed256, ColorMode::truecolor};

std::string mode_name(ColorMode mode) {
  return mode == ColorMode::basic16      ? "16 colours"
         : mode == ColorMode::indexed256 ? "256 colours"
                                         : "truecolor";
}

// A screen as the program keeps it after a clear in light grey on black, the cursor hidden.
TextScreen blank_screen(Attribute attribute = 7) {
  TextScreen screen;
  screen.cells.fill(Cell{' ', attribute});
  screen.display.visible = false;
  return screen;
}

void put_text(TextScreen& screen, int row, int column, Attribute attribute, std::string_view text) {
  for (const char c : text) {
    if (column > TextScreen::width) break;
    screen.at(row, column++) = Cell{static_cast<std::uint8_t>(c), attribute};
  }
}

// A prompt waiting for typed text, the key legend on row 25, the cursor shown as an underline.
TextScreen legend_picture() {
  TextScreen screen = blank_screen();
  put_text(screen, 5, 1, 7, "Enter the number you want Squared? 12");
  for (int key = 1; key <= 10; ++key) put_text(screen, 25, 1 + (key - 1) * 8, 7, std::to_string(key));
  screen.display = {5, 38, true, CursorShape::underline};
  return screen;
}

// Every code 0..255 in a block of rows, in white on blue; the cursor a half block after it.
TextScreen glyphs_picture() {
  TextScreen screen = blank_screen();
  for (int code = 0; code < 256; ++code) {
    screen.at(3 + code / 64, 9 + code % 64) = Cell{static_cast<std::uint8_t>(code), 0x1F};
  }
  screen.display = {7, 9, true, CursorShape::half_block};
  return screen;
}

// Every attribute 0..255 on a letter and on a blank beside it.
TextScreen attributes_picture() {
  TextScreen screen = blank_screen();
  for (int attribute = 0; attribute < 256; ++attribute) {
    const int row = 1 + attribute / 32;
    const int column = 1 + (attribute % 32) * 2;
    screen.at(row, column) =
        Cell{static_cast<std::uint8_t>('A' + attribute % 26), static_cast<Attribute>(attribute)};
    screen.at(row, column + 1) =
        Cell{attribute % 3 == 0 ? std::uint8_t{0} : std::uint8_t{' '}, static_cast<Attribute>(attribute)};
  }
  screen.display = {24, 81, true, CursorShape::start};
  return screen;
}

// A renderer whose output goes to an emulator.
struct Rig {
  explicit Rig(ColorMode color_mode, bool on_linux_console = false, int rows = 25, int columns = 80,
               TextEncoding encoding = TextEncoding::utf8)
      : mode(color_mode),
        linux_console(on_linux_console),
        terminal(rows, columns),
        renderer(color_mode, on_linux_console, encoding) {}

  std::string render(const TextScreen& screen) {
    frame.clear();
    renderer.render(screen, frame);
    terminal.feed(frame);
    return frame;
  }
  // The differences between what the emulator shows and the screen after rendering it.
  std::string show(const TextScreen& screen) {
    render(screen);
    return differences(terminal, screen, mode, linux_console);
  }

  ColorMode mode;
  bool linux_console;
  VtermScreen terminal;
  Renderer renderer;
  std::string frame;
};

TEST(Renderer, DrawsScriptedScreensInEveryModeAndTerminalSize) {
  const TextScreen pictures[] = {menu_screen(),        legend_picture(), glyphs_picture(),
                                 attributes_picture(), menu_screen(),    blank_screen(0x17)};
  struct Terminal {
    bool linux_console;
    int rows;
    int columns;
  };
  for (const ColorMode mode : all_modes) {
    for (const Terminal kind : {Terminal{false, 25, 80}, Terminal{true, 25, 80}, Terminal{false, 30, 100}}) {
      Rig rig(mode, kind.linux_console, kind.rows, kind.columns);
      for (std::size_t picture = 0; picture < std::size(pictures); ++picture) {
        EXPECT_EQ(rig.show(pictures[picture]), "")
            << mode_name(mode) << ", picture " << picture << ", " << kind.rows << "x" << kind.columns;
      }
      // Nothing is ever written beside or below the area.
      for (int row = 1; row <= kind.rows; ++row) {
        for (int column = row > 25 ? 1 : 81; column <= kind.columns; ++column) {
          ASSERT_EQ(rig.terminal.cell(row, column).glyph, U' ') << row << "," << column;
        }
      }
    }
  }
}

// Random screen changes of the kinds the program makes, with a frame after every few.
class ScreenChanges {
 public:
  explicit ScreenChanges(unsigned seed) : random_(seed) {}

  // One change, drawn by its share of 20: text runs 6, scrolls of rows 1..24 2 and of all 25
  // rows 1, a line end with text 1, a clear 1, a colour change 1, cursor moves 4, shows and hides
  // 2, shapes 1, and now and then a lost terminal.
  void change(TextScreen& screen, Renderer& renderer) {
    const int roll = pick(0, 19);
    if (roll < 6) {
      write_run(screen);
    } else if (roll < 8) {
      scroll(screen, TextScreen::scroll_bottom);
    } else if (roll < 9) {
      scroll(screen, TextScreen::last_row);
    } else if (roll < 10) {
      write_line_and_scroll(screen);
    } else if (roll < 11) {
      screen.cells.fill(Cell{' ', attribute()});
    } else if (roll < 12) {
      screen.at(pick(1, 25), pick(1, 80)).attribute = attribute();
    } else if (roll < 15) {
      screen.display.row = static_cast<std::uint8_t>(pick(1, 25));
      screen.display.column = static_cast<std::uint8_t>(pick(1, 81));
    } else if (roll < 16) {
      screen.display.column = static_cast<std::uint8_t>(std::min(81, screen.display.column + 1));
    } else if (roll < 18) {
      screen.display.visible = !screen.display.visible;
    } else if (roll < 19) {
      screen.display.shape = static_cast<CursorShape>(pick(0, 2));
    } else if (pick(0, 9) == 0) {
      renderer.forget();
    }
  }

 private:
  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  // Mostly the few colours the program uses, sometimes any attribute at all.
  Attribute attribute() {
    constexpr Attribute usual[] = {7, 3, 8, 9, 14, 2, 0x17, 0x92};
    return pick(0, 3) == 0 ? static_cast<Attribute>(pick(0, 255)) : usual[pick(0, 7)];
  }

  std::uint8_t code() {
    switch (pick(0, 5)) {
      case 0: return static_cast<std::uint8_t>(pick(0, 255));
      case 1: return ' ';
      case 2: return 0xC4;
      default: return static_cast<std::uint8_t>(pick('0', 'z'));
    }
  }

  void write_run(TextScreen& screen) {
    const int row = pick(1, 25);
    int column = pick(1, 80);
    const Attribute colours = attribute();
    screen.attribute = colours;  // the colour the program writes in, which frames try to end in
    for (int n = pick(1, 30); n > 0 && column <= TextScreen::width; --n)
      screen.at(row, column++) = Cell{code(), colours};
  }

  // Rows top..bottom move up, the rows brought in blank.
  void scroll(TextScreen& screen, int bottom) {
    const int rows = pick(1, 3);
    const Attribute fill = attribute();
    for (int row = 1; row <= bottom; ++row) {
      for (int column = 1; column <= TextScreen::width; ++column) {
        screen.at(row, column) = row + rows <= bottom ? screen.at(row + rows, column) : Cell{' ', fill};
      }
    }
  }

  // A line end on row 24 followed by a text, as printing does.
  void write_line_and_scroll(TextScreen& screen) {
    scroll(screen, TextScreen::scroll_bottom);
    const Attribute colours = attribute();
    for (int column = 1, n = pick(1, 60); column <= n; ++column)
      screen.at(24, column) = Cell{code(), colours};
  }

  std::mt19937 random_;
};

TEST(Renderer, FollowsLongRandomSequencesOfScreenChanges) {
  struct Case {
    unsigned seed;
    ColorMode mode;
    bool linux_console;
    int rows;
    int columns;
  };
  const Case cases[] = {
      {1, ColorMode::basic16, false, 25, 80},    {2, ColorMode::indexed256, false, 25, 80},
      {3, ColorMode::truecolor, false, 25, 80},  {4, ColorMode::indexed256, true, 25, 80},
      {5, ColorMode::truecolor, false, 40, 120}, {6, ColorMode::basic16, true, 30, 81},
  };
  for (const Case& c : cases) {
    Rig rig(c.mode, c.linux_console, c.rows, c.columns);
    ScreenChanges changes(c.seed);
    // SU, or line feeds at the bottom margin on the Linux console.
    const std::regex scroll(c.linux_console ? "H\n" : "\x1b\\[[0-9]*S");
    int scrolls = 0;
    TextScreen screen = menu_screen();
    for (int frame = 0; frame < 600; ++frame) {
      for (int n = frame % 3; n >= 0; --n) changes.change(screen, rig.renderer);
      const std::string problems = rig.show(screen);
      if (std::regex_search(rig.frame, scroll)) ++scrolls;
      ASSERT_EQ(problems, "") << "seed " << c.seed << ", frame " << frame << ", " << mode_name(c.mode);
      ASSERT_EQ(rig.terminal.bells(), 0);
    }
    EXPECT_GT(scrolls, 100) << "seed " << c.seed << ": the scrolls were drawn without scrolling";
  }
}

// Random sessions as the program draws them: the Tutor's lines in rows 2 to 19, printing that
// scrolls rows 1 to 24 and writes on row 24, the run-time's output scrolling all 25 rows, clears,
// and the key legend on row 25 switched on and off, with the cursor at the end of what was
// written or hidden.
class SessionChanges {
 public:
  explicit SessionChanges(unsigned seed) : random_(seed) {}

  void change(TextScreen& screen) {
    const int roll = pick(0, 15);
    if (roll < 3) {
      legend_ = !legend_;
      draw_legend(screen);
    } else if (roll < 6) {
      scroll(screen, TextScreen::scroll_bottom, pick(1, 2));
      write(screen, 24, 1, pick(0, 70));
    } else if (roll < 7) {
      scroll(screen, TextScreen::last_row, 1);
      write(screen, 25, 1, pick(0, 79));
    } else if (roll < 8) {
      screen.cells.fill(Cell{' ', pick(0, 3) == 0 ? Attribute{0x17} : Attribute{7}});
      draw_legend(screen);
    } else if (roll < 12) {
      write(screen, pick(2, 19), pick(1, 60), pick(1, 40));
    } else if (roll < 14) {
      write(screen, pick(0, 1) == 0 ? 24 : 25, pick(1, 80), pick(1, 20));
    } else {
      screen.display.visible = !screen.display.visible;
    }
  }

 private:
  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  void draw_legend(TextScreen& screen) {
    for (int column = 1; column <= TextScreen::width; ++column) screen.at(25, column) = Cell{' ', 7};
    if (!legend_) return;
    for (int key = 1; key <= 10; ++key) put_text(screen, 25, 1 + (key - 1) * 8, 0x70, std::to_string(key));
  }

  void scroll(TextScreen& screen, int bottom, int rows) {
    for (int row = 1; row <= bottom; ++row) {
      for (int column = 1; column <= TextScreen::width; ++column)
        screen.at(row, column) = row + rows <= bottom ? screen.at(row + rows, column) : Cell{' ', 7};
    }
  }

  // Text of `length` letters from (row, column), the cursor after it.
  void write(TextScreen& screen, int row, int column, int length) {
    constexpr Attribute colours[] = {7, 3, 9, 14, 0x1E};
    const Attribute colour = colours[pick(0, 4)];
    screen.attribute = colour;
    for (int n = 0; n < length && column <= TextScreen::width; ++n)
      screen.at(row, column++) = Cell{static_cast<std::uint8_t>(pick('A', 'z')), colour};
    screen.display.row = static_cast<std::uint8_t>(row);
    screen.display.column = static_cast<std::uint8_t>(column);
  }

  std::mt19937 random_;
  bool legend_ = false;
};

// Every frame leaves every cell of the terminal as the screen has it, whatever scroll region the
// renderer set before: the moves it chooses stop at the margins as a terminal stops them.
TEST(Renderer, SessionsLeaveEveryCellAsTheScreenHasIt) {
  struct Case {
    ColorMode mode;
    bool linux_console;
    int rows;
    int columns;
  };
  const Case cases[] = {{ColorMode::basic16, false, 25, 80},
                        {ColorMode::indexed256, true, 25, 80},
                        {ColorMode::truecolor, false, 30, 100}};
  for (const Case& c : cases) {
    int row_25_under_a_region = 0;  // frames that drew on row 25 while rows 1 to 24 scroll
    for (unsigned seed = 1; seed <= 20; ++seed) {
      Rig rig(c.mode, c.linux_console, c.rows, c.columns);
      SessionChanges changes(seed);
      TextScreen screen = menu_screen();
      bool region_1_24 = false;
      for (int frame = 0; frame < 150; ++frame) {
        const TextScreen before = screen;
        changes.change(screen);
        const std::string problems = rig.show(screen);
        ASSERT_EQ(problems, "") << "seed " << seed << ", frame " << frame << ", " << mode_name(c.mode)
                                << (c.linux_console ? ", Linux console" : "");
        const bool row_25_changed = !std::equal(before.cells.end() - 80, before.cells.end(),
                                                screen.cells.end() - 80, std::equal_to<>());
        if (region_1_24 && row_25_changed) ++row_25_under_a_region;
        for (const std::string_view set : {"\x1b[;24r", "\x1b[;25r", "\x1b[r"}) {
          if (rig.frame.find(set) != std::string::npos) region_1_24 = set == "\x1b[;24r";
        }
      }
    }
    EXPECT_GT(row_25_under_a_region, 100) << "the sessions seldom drew row 25 below a scroll region";
  }
}

// What a terminal of `rows` rows shows of the screen.
TextScreen shown_of(const TextScreen& screen, int rows) {
  if (rows != short_terminal_rows) return screen;
  TextScreen view;
  make_view(screen, first_shown_row(screen), view);
  return view;
}

// On a terminal of 24 rows the same sessions show the rows in view, every cell of them, as the
// view moves between rows 1 to 24 and 2 to 25 and as the window grows to 25 rows and shrinks back.
TEST(Renderer, SessionsOnATerminalOf24RowsShowTheRowsInView) {
  for (const bool linux_console : {false, true}) {
    int moves_of_the_view = 0;
    for (unsigned seed = 1; seed <= 20; ++seed) {
      Rig rig(ColorMode::indexed256, linux_console, 24, 80);
      rig.renderer.set_terminal_rows(24);
      SessionChanges changes(seed);
      TextScreen screen = menu_screen();
      int first = 1;
      for (int frame = 0; frame < 150; ++frame) {
        changes.change(screen);
        if (frame % 50 == 49) {  // grows, or shrinks back
          const int rows = rig.terminal.rows() == 24 ? 25 : 24;
          rig.terminal.resize(rows, 80);
          rig.renderer.set_terminal_rows(rows);
        }
        rig.render(screen);
        const int rows = rig.terminal.rows();
        const std::string context = "seed " + std::to_string(seed) + ", frame " + std::to_string(frame) +
                                    ", " + std::to_string(rows) + " rows" +
                                    (linux_console ? ", Linux console" : "");
        ASSERT_EQ(differences(rig.terminal, shown_of(screen, rows), rig.mode, linux_console), "")
            << context << ::testing::PrintToString(rig.frame);
        if (rows == 24 && first_shown_row(screen) != first) ++moves_of_the_view;
        if (rows == 24) first = first_shown_row(screen);
      }
    }
    EXPECT_GT(moves_of_the_view, 200) << "the view seldom moved";
  }
}

TEST(Renderer, TheViewOf24RowsKeepsWhatMattersInView) {
  struct Case {
    const char* what;
    bool row_25_written;
    int cursor_row;  // 0: hidden
    int first;
  };
  const Case cases[] = {
      {"row 25 blank", false, 0, 1},
      {"row 25 written", true, 0, 2},
      {"row 25 blank, the cursor on it", false, 25, 2},
      {"row 25 written, the cursor on row 1", true, 1, 1},
      {"row 25 written, the cursor in the Tutor's rows", true, 10, 2},
      {"row 25 blank, the cursor in the Tutor's rows", false, 10, 1},
  };
  for (const Case& c : cases) {
    TextScreen screen = menu_screen();
    put_text(screen, 25, 1, 0x17, std::string(80, ' '));  // a coloured blank row shows nothing
    if (c.row_25_written) put_text(screen, 25, 1, 7, "1       2");
    screen.display = {static_cast<std::uint8_t>(c.cursor_row == 0 ? 5 : c.cursor_row), 7, c.cursor_row != 0,
                      CursorShape::underline};
    EXPECT_EQ(first_shown_row(screen), c.first) << c.what;
    TextScreen view;
    make_view(screen, c.first, view);
    EXPECT_EQ(view.at(1, 1), screen.at(c.first, 1)) << c.what;
    EXPECT_EQ(view.at(24, 1), screen.at(c.first + 23, 1)) << c.what;
    EXPECT_EQ(view.display.row, screen.display.row - (c.first - 1)) << c.what;
  }
}

// The screen whose glyphs a terminal shows when the renderer writes `screen` in ASCII: each code
// replaced by the code of the glyph its byte shows, in ASCII or in the line-drawing set.
TextScreen as_shown_in_ascii(const TextScreen& screen) {
  // The line-drawing characters the renderer uses, by the code page's code of what they show.
  constexpr std::pair<char, std::uint8_t> line_drawing[] = {
      {'a', 0xB1}, {'x', 0xB3}, {'q', 0xC4}, {'l', 0xDA}, {'k', 0xBF}, {'m', 0xC0},
      {'j', 0xD9}, {'t', 0xC3}, {'u', 0xB4}, {'w', 0xC2}, {'v', 0xC1}, {'n', 0xC5},
  };
  const Glyphs glyphs(TextEncoding::ascii);
  TextScreen shown = screen;
  for (Cell& cell : shown.cells) {
    const Glyph glyph = glyphs.of(cell.code);
    EXPECT_EQ(glyph.bytes.size(), 1u);
    cell.code = static_cast<std::uint8_t>(glyph.bytes[0]);
    if (glyph.set != CharacterSet::line_drawing) continue;
    cell.code = 0;
    for (const auto& [letter, code] : line_drawing) {
      if (letter == glyph.bytes[0]) cell.code = code;
    }
    EXPECT_NE(cell.code, 0) << "the line-drawing character " << glyph.bytes[0];
  }
  return shown;
}

// The glyphs of `count` cells from (row, column).
std::u32string glyphs_at(const VtermScreen& terminal, int row, int column, int count) {
  std::u32string glyphs;
  for (int at = column; at < column + count; ++at) glyphs += terminal.cell(row, at).glyph;
  return glyphs;
}

bool all_ascii(std::string_view bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

TEST(Renderer, InAsciiTheFrameComesFromTheLineDrawingSet) {
  for (const bool linux_console : {false, true}) {
    SCOPED_TRACE(linux_console ? "Linux console" : "xterm");
    Rig rig(ColorMode::basic16, linux_console, 25, 80, TextEncoding::ascii);
    const TextScreen menu = menu_screen();
    EXPECT_TRUE(all_ascii(rig.render(menu)));
    EXPECT_EQ(differences(rig.terminal, as_shown_in_ascii(menu), rig.mode, linux_console), "");
    const VtermScreen& shown = rig.terminal;
    EXPECT_EQ(shown.cell(6, 13).glyph, U'┌');
    EXPECT_EQ(shown.cell(6, 60).glyph, U'┐');
    EXPECT_EQ(shown.cell(21, 13).glyph, U'└');
    EXPECT_EQ(shown.cell(21, 60).glyph, U'┘');
    for (const int column : {14, 25, 45, 59}) {
      EXPECT_EQ(shown.cell(6, column).glyph, U'─') << column;
      EXPECT_EQ(shown.cell(21, column).glyph, U'─') << column;
    }
    for (int row = 7; row <= 20; ++row) {
      EXPECT_EQ(shown.cell(row, 13).glyph, U'│') << row;
      EXPECT_EQ(shown.cell(row, 60).glyph, U'│') << row;
    }
    EXPECT_EQ(glyphs_at(shown, 8, 16, 34), U" A - Convert Fahrenheit to Celsius")
        << "the lower-case letters between the lines are letters";

    // Double lines are drawn as single ones; the letters around them stay letters.
    TextScreen boxes = menu;
    put_text(boxes, 23, 1, 7, "x\xC9\xCD\xCB\xBB\xBA\xCE\xB5\xC6\xD2\xBC\xC8q");
    rig.render(boxes);
    EXPECT_EQ(glyphs_at(rig.terminal, 23, 1, 13), U"x┌─┬┐│┼┤├┬┘└q");

    // The way out selects ASCII again.
    rig.terminal.feed(Renderer::leave_sequence(linux_console, TextEncoding::ascii));
    rig.terminal.feed("\x1b[24Hqxl");
    EXPECT_EQ(glyphs_at(rig.terminal, 24, 1, 3), U"qxl");
  }
}

TEST(Renderer, InAsciiLongRandomSequencesKeepEveryGlyphInItsCharacterSet) {
  for (const unsigned seed : {11u, 12u}) {
    Rig rig(ColorMode::indexed256, seed == 12u, 25, 80, TextEncoding::ascii);
    ScreenChanges changes(seed);
    TextScreen screen = menu_screen();
    for (int frame = 0; frame < 400; ++frame) {
      for (int n = frame % 3; n >= 0; --n) changes.change(screen, rig.renderer);
      ASSERT_TRUE(all_ascii(rig.render(screen))) << "seed " << seed << ", frame " << frame;
      ASSERT_EQ(differences(rig.terminal, as_shown_in_ascii(screen), rig.mode, rig.linux_console), "")
          << "seed " << seed << ", frame " << frame;
    }
  }
}

TEST(Renderer, AFrameWithoutVisibleChangesIsEmpty) {
  for (const ColorMode mode : all_modes) {
    Rig rig(mode);
    TextScreen screen = legend_picture();
    rig.render(screen);
    EXPECT_EQ(rig.render(screen), "");
    // Blanks show only their background: their code (0, 32, 255), foreground and blink do not.
    screen.at(10, 10) = Cell{0, 0x8E};
    screen.at(10, 11) = Cell{255, 0x01};
    screen.at(25, 2) = Cell{0, 0x07};
    EXPECT_EQ(rig.render(screen), "") << mode_name(mode);
  }
}

TEST(Renderer, ATypedDigitCostsItsGlyph) {
  for (const ColorMode mode : all_modes) {
    Rig rig(mode);
    TextScreen screen = legend_picture();  // cursor at row 5, column 38, after "12"
    rig.render(screen);
    for (const char digit : {'3', '4', '5'}) {
      screen.at(5, screen.display.column) = Cell{static_cast<std::uint8_t>(digit), 7};
      ++screen.display.column;
      EXPECT_EQ(rig.render(screen), std::string(1, digit)) << mode_name(mode);
    }
    EXPECT_EQ(differences(rig.terminal, screen, mode), "");
  }
}

// The screen an exercise shows when it waits for the first key of its line, after `typed` was
// typed.
TextScreen exercise_screen(Screen exercise, std::string_view typed) {
  FakeTerminal terminal;
  terminal.type(typed);
  Console console(terminal);
  TutorState state;
  try {
    run_exercise(console, state, exercise);
  } catch (const ScriptExhausted&) {
  }
  return terminal.last_frame();
}

TEST(Renderer, TheFirstDigitTypedOnAnExerciseScreenCostsItsGlyph) {
  // The screen's first frame ends in the colour of the typed text, whatever colour the cells
  // drawn before it had.
  const Screen exercises[] = {Screen::exercise_a, Screen::exercise_b, Screen::exercise_c, Screen::exercise_d,
                              Screen::exercise_e, Screen::exercise_f, Screen::exercise_g};
  for (const ColorMode mode : all_modes) {
    for (const Screen exercise : exercises) {
      const std::string context =
          mode_name(mode) + ", exercise " + std::to_string(static_cast<int>(exercise));
      Rig rig(mode);
      const TextScreen waiting = exercise_screen(exercise, "");
      ASSERT_TRUE(waiting.display.visible) << context;
      rig.render(waiting);
      const TextScreen typed = exercise_screen(exercise, "7");
      EXPECT_EQ(rig.render(typed), "7") << context;
      EXPECT_EQ(differences(rig.terminal, typed, mode), "") << context;
    }
  }
}

TEST(Renderer, CursorChangesSendOnlyWhatChanged) {
  struct Step {
    const char* what;
    DisplayCursor display;
    std::string_view bytes;
  };
  const Step steps[] = {
      {"hide", {5, 38, false, CursorShape::underline}, "\x1b[?25l"},
      {"show", {5, 38, true, CursorShape::underline}, "\x1b[?25h"},
      {"one right, over a blank", {5, 39, true, CursorShape::underline}, " "},
      {"insert mode", {5, 39, true, CursorShape::half_block}, "\x1b[1 q"},
      {"start of the row", {5, 1, true, CursorShape::half_block}, "\r"},
      {"row below", {6, 1, true, CursorShape::half_block}, "\n"},
      {"far away", {20, 70, true, CursorShape::half_block}, "\x1b[20;70H"},
      {"full row", {20, 81, true, CursorShape::half_block}, "\x1b[80G"},
      {"back to the start shape", {20, 81, true, CursorShape::start}, "\x1b[0 q"},
  };
  Rig rig(ColorMode::indexed256);
  TextScreen screen = legend_picture();
  rig.render(screen);
  for (const Step& step : steps) {
    screen.display = step.display;
    EXPECT_EQ(rig.render(screen), step.bytes) << step.what;
    EXPECT_EQ(differences(rig.terminal, screen, rig.mode), "") << step.what;
  }
}

TEST(Renderer, TheLinuxConsoleGetsItsOwnCursorShapes) {
  Rig rig(ColorMode::basic16, true);
  TextScreen screen = legend_picture();
  rig.render(screen);
  const std::pair<CursorShape, std::string_view> shapes[] = {{CursorShape::half_block, "\x1b[?4c"},
                                                             {CursorShape::start, "\x1b[?0c"},
                                                             {CursorShape::underline, "\x1b[?2c"}};
  for (const auto& [shape, bytes] : shapes) {
    screen.display.shape = shape;
    EXPECT_EQ(rig.render(screen), bytes);
  }
}

TEST(Renderer, OnlyFramesThatCouldTearAreSynchronized) {
  Rig rig(ColorMode::truecolor);
  TextScreen screen = menu_screen();
  const std::string first = rig.render(screen);
  EXPECT_TRUE(first.starts_with("\x1b[?2026h")) << "the first frame repaints everything";
  EXPECT_TRUE(first.ends_with("\x1b[?2026l"));
  put_text(screen, 19, 52, 7, "x");
  EXPECT_EQ(rig.render(screen).find("\x1b[?2026"), std::string::npos) << "one cell";
  put_text(screen, 23, 1, 7, "a");
  put_text(screen, 24, 1, 7, "b");
  EXPECT_TRUE(rig.render(screen).starts_with("\x1b[?2026h")) << "two rows";
}

TEST(Renderer, ChangesLessThanARowApartAreNotSynchronized) {
  struct Case {
    const char* what;
    int first_column;  // on row 22, up to column 80
    int last_column;   // on row 23, from column 1
    bool synchronized;
  };
  const Case cases[] = {
      {"a line continued on the next row", 71, 10, false},
      {"79 cells apart", 80, 79, false},
      {"a row apart", 80, 80, true},
  };
  for (const Case& c : cases) {
    Rig rig(ColorMode::truecolor);
    TextScreen screen = menu_screen();
    rig.render(screen);
    put_text(screen, 22, c.first_column, 7, std::string(static_cast<std::size_t>(81 - c.first_column), '5'));
    put_text(screen, 23, 1, 7, std::string(static_cast<std::size_t>(c.last_column), '6'));
    const std::string frame = rig.render(screen);
    EXPECT_EQ(frame.starts_with("\x1b[?2026h"), c.synchronized) << c.what;
    EXPECT_EQ(differences(rig.terminal, screen, rig.mode), "") << c.what;
  }
}

// Rows 1..24 full of distinct text, row 25 too.
TextScreen full_screen() {
  TextScreen screen = blank_screen();
  for (int row = 1; row <= 25; ++row) {
    put_text(screen, row, 1, static_cast<Attribute>(row % 2 == 0 ? 7 : 0x1E),
             "Line " + std::to_string(row) + " of the screen, which has plenty of text in it to move");
  }
  return screen;
}

TEST(Renderer, ScrollsTheTerminalWhenABandOfRowsMovedUp) {
  struct Case {
    int bottom;
    int rows;
    bool linux_console;
    std::string_view region;
    std::string_view scroll;
  };
  const Case cases[] = {
      {24, 1, false, "\x1b[;24r", "\x1b[S"},      {24, 3, false, "\x1b[;24r", "\x1b[3S"},
      {25, 1, false, "\x1b[;25r", "\x1b[S"},      {25, 2, false, "\x1b[;25r", "\x1b[2S"},
      {24, 2, true, "\x1b[;24r", "\x1b[24H\n\n"}, {25, 1, true, "\x1b[;25r", "\x1b[25H\n"},
  };
  for (const Case& c : cases) {
    for (const ColorMode mode : all_modes) {
      Rig rig(mode, c.linux_console);
      TextScreen screen = full_screen();
      rig.render(screen);
      for (int row = 1; row <= c.bottom; ++row) {
        for (int column = 1; column <= TextScreen::width; ++column) {
          screen.at(row, column) =
              row + c.rows <= c.bottom ? screen.at(row + c.rows, column) : Cell{' ', 0x17};
        }
      }
      put_text(screen, c.bottom, 1, 0x17, "Redo from start");
      const std::string frame = rig.render(screen);
      const std::string context = mode_name(mode) + ", band to row " + std::to_string(c.bottom);
      EXPECT_NE(frame.find(c.region), std::string::npos) << context;
      EXPECT_NE(frame.find(c.scroll), std::string::npos) << context;
      EXPECT_LT(frame.size(), 80u) << context;
      EXPECT_EQ(differences(rig.terminal, screen, mode, c.linux_console), "") << context;
      // The next scroll of the same band needs no new region.
      for (int row = 1; row < c.bottom; ++row) {
        for (int column = 1; column <= TextScreen::width; ++column)
          screen.at(row, column) = screen.at(row + 1, column);
      }
      put_text(screen, c.bottom, 1, 0x17, std::string(80, ' '));
      EXPECT_EQ(rig.render(screen).find("r"), std::string::npos) << context;
      EXPECT_EQ(differences(rig.terminal, screen, mode, c.linux_console), "") << context;
    }
  }
}

TEST(Renderer, ForgetRepaintsEveryCell) {
  Rig rig(ColorMode::indexed256);
  const TextScreen screen = menu_screen();
  rig.render(screen);
  rig.terminal.feed("\x1b[0m\x1b[2J\x1b[5;5Hgarbage\x1b[?25h");  // another program drew meanwhile
  rig.renderer.forget();
  EXPECT_EQ(rig.show(screen), "");
}

TEST(Renderer, ADisplayCursorOutsideTheAreaIsShownAtItsEdge) {
  struct Case {
    int row;
    int column;
    int shown_row;
    int shown_column;
  };
  const Case cases[] = {{0, 0, 1, 1}, {26, 82, 25, 80}, {255, 255, 25, 80}, {12, 81, 12, 80}};
  Rig rig(ColorMode::basic16);
  TextScreen screen = menu_screen();
  for (const Case& c : cases) {
    screen.display = {static_cast<std::uint8_t>(c.row), static_cast<std::uint8_t>(c.column), true,
                      static_cast<CursorShape>(c.row % 3)};
    rig.render(screen);
    EXPECT_EQ(rig.terminal.cursor_row(), c.shown_row) << c.row << "," << c.column;
    EXPECT_EQ(rig.terminal.cursor_column(), c.shown_column) << c.row << "," << c.column;
  }
}

TEST(Renderer, LeaveSequenceUndoesTheRenderersModesInPlace) {
  for (const bool linux_console : {false, true}) {
    Rig rig(ColorMode::truecolor, linux_console);
    TextScreen screen = full_screen();
    rig.render(screen);
    for (int row = 1; row < 24; ++row) {
      for (int column = 1; column <= TextScreen::width; ++column)
        screen.at(row, column) = screen.at(row + 1, column);
    }
    screen.display = {10, 20, true, CursorShape::half_block};
    rig.render(screen);
    rig.terminal.feed(Renderer::leave_sequence(linux_console));
    EXPECT_EQ(rig.terminal.cursor_row(), 10);
    EXPECT_EQ(rig.terminal.cursor_column(), 20);
    EXPECT_TRUE(rig.terminal.cursor_visible());
    EXPECT_EQ(linux_console ? rig.terminal.linux_cursor_style() : rig.terminal.cursor_style(), 0);
    // The whole screen scrolls again: a line feed on row 24 no longer moves rows 1..24.
    const std::string top = rig.terminal.row_text(1);
    rig.terminal.feed("\x1b[24H\n");
    EXPECT_EQ(rig.terminal.row_text(1), top);
    EXPECT_EQ(rig.terminal.cursor_row(), 25);
    rig.terminal.feed("x");
    EXPECT_EQ(rig.terminal.cell(25, 1).background, VtColor{}) << "SGR reset";
  }
}

}  // namespace
}  // namespace tivora
