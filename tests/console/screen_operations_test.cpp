/*
 * Checks the console calls that act on the screen as a whole: clearing, locating, colouring and
 * the key legend on row 25. A test makes calls on the console and then reads the cells, cursor,
 * display cursor and stored colours straight from the TextScreen behind it. Refused arguments must
 * raise illegal_function_call and leave the state as it was, which is why such tests first set a
 * known, non-default state. Table tests that depend on the starting state build a fresh
 * TestConsole per case.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "support/raised_error.hpp"
#include "support/screen_text.hpp"
#include "support/test_console.hpp"

namespace tivora {
namespace {

using std::nullopt;

// Differs from a blank in both code and attribute, so a cell that was wrongly touched, or wrongly
// left, shows up.
constexpr Cell marked{'X', 0x4E};
// Ten fields of eight columns, 80 characters in all, so it covers row 25 exactly.
const std::string legend = "1       2       3       4       5       6       7       8       9       10      ";

// The two references bind to parts of t, so t must stay declared before them.
class ScreenOperations : public ::testing::Test {
 protected:
  TestConsole t;
  Console& console = t.console;
  TextScreen& screen = t.screen();
};

TEST_F(ScreenOperations, ClearBlanksAllRowsInTheWholeAttributeAndHomesTheCursor) {
  fill_screen(screen, marked);
  console.set_color(14, 1);
  console.locate(25, 40);
  console.clear_screen();
  // Foreground 14 on background 1 gives 1 * 16 + 14 = 0x1E. Row 25 is included because the key
  // legend is off.
  for (const Cell& cell : screen.cells) ASSERT_EQ(cell, (Cell{' ', 0x1E}));
  EXPECT_EQ(screen.cursor_row, 1);
  EXPECT_EQ(screen.cursor_column, 1);
  EXPECT_EQ(screen.display.row, 1);
  EXPECT_EQ(screen.display.column, 1);
}

TEST_F(ScreenOperations, BlinkingForegroundFillsWithBlink) {
  console.set_color(18, 1);
  console.clear_screen();
  // 18 is 16 + 2: the 16 turns into the blink bit, so the attribute is 128 + 1 * 16 + 2 = 146.
  EXPECT_EQ(screen.at(12, 40), (Cell{' ', 146}));
}

// A missing row or column means that the cursor keeps its own; legend says whether row 25 is taken
// before the call.
struct LocateCase {
  std::optional<int> row;
  std::optional<int> column;
  bool legend;
  bool valid;
};

TEST_F(ScreenOperations, LocateAcceptsTheScreenAndRefusesTheRestLeavingTheCursor) {
  // Row 25 is accepted without the legend and refused with it. Row 256 + 3 would pass as row 3 if
  // the value were cut to a byte before the range check, and {nullopt, 81} shows that a column is
  // checked even when the row is left out.
  const LocateCase cases[] = {
      {25, 1, false, true},       {24, 80, false, true},      {1, 1, false, true},
      {nullopt, 10, false, true}, {7, nullopt, false, true},  {nullopt, nullopt, false, true},
      {24, 1, true, true},        {26, 1, false, false},      {0, 1, false, false},
      {-1, 1, false, false},      {1, 0, false, false},       {1, 81, false, false},
      {25, 1, true, false},       {256 + 3, 1, false, false}, {nullopt, 81, false, false},
  };
  for (const LocateCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << c.row.value_or(-99) << " column " << c.column.value_or(-99)
                                    << (c.legend ? " with legend" : ""));
    TestConsole fresh;
    Console& con = fresh.console;
    con.set_key_legend(c.legend);
    // A start away from 1,1 makes a kept coordinate visible: {7, nullopt} must end at 7,5 and a
    // refused call must stay at 3,5.
    con.locate(3, 5);
    const auto error = raised_error([&] { con.locate(c.row, c.column); });
    if (c.valid) {
      EXPECT_FALSE(error.has_value());
      EXPECT_EQ(fresh.screen().cursor_row, c.row.value_or(3));
      EXPECT_EQ(fresh.screen().cursor_column, c.column.value_or(5));
    } else {
      EXPECT_EQ(error, error::illegal_function_call);
      EXPECT_EQ(fresh.screen().cursor_row, 3);
      EXPECT_EQ(fresh.screen().cursor_column, 5);
    }
    EXPECT_EQ(fresh.screen().display.row, fresh.screen().cursor_row);
    EXPECT_EQ(fresh.screen().display.column, fresh.screen().cursor_column);
  }
}

TEST_F(ScreenOperations, ErrorsNameTheCallersPlace) {
  const auto locate_error = raised_run_error([&] { console.locate(0, 1); });
  // Must stay directly below the call: __LINE__ - 1 is the line the error's address is compared
  // with, so a line put between them breaks the test. The same holds for color_line.
  const unsigned locate_line = __LINE__ - 1;
  const auto color_error = raised_run_error([&] { console.set_color(nullopt, nullopt); });
  const unsigned color_line = __LINE__ - 1;
  ASSERT_TRUE(locate_error && color_error);
  EXPECT_EQ(locate_error->address(), code_address_at(__FILE__, locate_line));
  EXPECT_EQ(color_error->address(), code_address_at(__FILE__, color_line));
}

struct ColorCase {
  std::optional<int> foreground;
  std::optional<int> background;
  Attribute attribute;
};

// The attribute is the foreground's low four bits, plus the background's low three bits times 16,
// plus 128 when the foreground is 16 or more. So {31, 15} gives 15 + 112 + 128 = 255, and {15, 9}
// gives 15 + 16 = 0x1F because 9 loses its top bit.
TEST_F(ScreenOperations, SetColorComputesTheAttribute) {
  const ColorCase cases[] = {
      {3, 0, 3},           {14, 0, 14},        {9, 0, 9},     {8, 0, 8},    {7, 0, 7},
      {2, 0, 2},           {18, 1, 146},       {31, 15, 255}, {0, 7, 0x70}, {7, 8, 7},
      {15, 9, 0x1F},       {nullopt, 1, 0x17},  // light grey from the start, on blue
      {12, nullopt, 0x0C},
  };
  for (const ColorCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.foreground.value_or(-1) << "," << c.background.value_or(-1));
    TestConsole fresh;
    fresh.console.set_color(c.foreground, c.background);
    EXPECT_EQ(fresh.screen().attribute, c.attribute);
    // The stored colours are the numbers as given, not the reduced ones: after {7, 8} the
    // background reads 8 although the attribute is 7.
    EXPECT_EQ(fresh.screen().foreground, c.foreground.value_or(7));
    EXPECT_EQ(fresh.screen().background, c.background.value_or(0));
  }
}

TEST_F(ScreenOperations, LeftOutColourKeepsItsStoredValue) {
  console.set_color(14, 9);
  console.set_color(nullopt, 4);
  // 4 * 16 + 14, with the 14 taken from the earlier call.
  EXPECT_EQ(screen.attribute, 0x4E);
  console.set_color(20, nullopt);
  // 20 is 16 + 4, so 128 + 4 * 16 + 4 = 196 = 0xC4, on the background 4 that was kept.
  EXPECT_EQ(screen.attribute, 0xC4);
  EXPECT_EQ(screen.background, 4);
}

TEST_F(ScreenOperations, BadColoursChangeNothing) {
  // Pairs such as {2, 16} have one good half, which must not be stored before the other is
  // refused. Leaving out both colours is refused as well.
  const std::pair<std::optional<int>, std::optional<int>> cases[] = {
      {32, 0},        {0, 16},        {-1, 0}, {0, -1}, {32, 1}, {2, 16}, {nullopt, nullopt},
      {256, nullopt}, {nullopt, 300},
  };
  console.set_color(14, 1);
  for (const auto& colours : cases) {
    SCOPED_TRACE(testing::Message() << colours.first.value_or(-99) << "," << colours.second.value_or(-99));
    EXPECT_EQ(raised_error([&] { console.set_color(colours.first, colours.second); }),
              error::illegal_function_call);
    EXPECT_EQ(screen.foreground, 14);
    EXPECT_EQ(screen.background, 1);
    EXPECT_EQ(screen.attribute, 0x1E);
  }
}

TEST_F(ScreenOperations, NewColoursLeaveWrittenCellsAlone) {
  console.print_text("ab", false);
  console.set_color(14, 1);
  console.print_text("c", false);
  EXPECT_EQ(row_attributes(screen, 1, 1, 3), (std::vector<Attribute>{7, 7, 0x1E}));
}

TEST_F(ScreenOperations, KeyLegendFillsRow25InTheCurrentColoursAndKeepsTheCursor) {
  fill_screen(screen, marked);
  console.locate(10, 20);
  console.set_color(15, 2);
  console.set_key_legend(true);
  EXPECT_EQ(row_text(screen, 25), legend);
  EXPECT_EQ(row_attributes(screen, 25), std::vector<Attribute>(80, 0x2F));
  // Filling row 25 must not spill over into the row above it.
  EXPECT_EQ(screen.at(24, 1), marked);
  EXPECT_EQ(screen.cursor_row, 10);
  EXPECT_EQ(screen.cursor_column, 20);

  console.set_color(7, 0);
  console.set_key_legend(false);
  // Switching the legend off blanks the row in the colours set at that moment, 7 on 0, not in
  // those it was drawn with.
  EXPECT_EQ(row_text(screen, 25), std::string(80, ' '));
  EXPECT_EQ(row_attributes(screen, 25), std::vector<Attribute>(80, 7));
  EXPECT_EQ(screen.cursor_row, 10);
}

TEST_F(ScreenOperations, KeyLegendSurvivesClearAndScrolling) {
  console.set_key_legend(true);
  console.set_color(0, 3);
  console.clear_screen();
  EXPECT_EQ(row_text(screen, 25), legend);
  // The clear redraws the legend in the new colours: 3 * 16 + 0 = 0x30.
  EXPECT_EQ(screen.at(25, 2).attribute, 0x30);
  // Row 24 is the last row above the legend, so a line end here scrolls rows 1 to 24 and must
  // leave row 25 alone.
  console.locate(24, 1);
  console.print_text("x", true);
  EXPECT_EQ(row_text(screen, 25), legend);
  console.write_char(12);
  EXPECT_EQ(row_text(screen, 25), legend);
}

TEST(ConsoleStart, TheFirstScreenOperationHidesTheDisplayCursor) {
  // Lambdas without captures convert to plain function pointers, so one table can hold calls with
  // different arguments.
  const std::pair<const char*, void (*)(Console&)> first_operations[] = {
      {"clear_screen", [](Console& c) { c.clear_screen(); }},
      {"locate", [](Console& c) { c.locate(5, 5); }},
      {"set_color", [](Console& c) { c.set_color(7, 0); }},
      {"write_char", [](Console& c) { c.write_char('x'); }},
      {"new_line", [](Console& c) { c.new_line(); }},
      {"put_glyph", [](Console& c) { c.put_glyph('x'); }},
      {"set_key_legend", [](Console& c) { c.set_key_legend(true); }},
  };
  for (const auto& [name, operation] : first_operations) {
    SCOPED_TRACE(name);
    // Needs its own console, since after one operation the display cursor is already hidden.
    TestConsole t;
    EXPECT_TRUE(t.screen().display.visible);
    operation(t.console);
    EXPECT_FALSE(t.screen().display.visible);
  }
}

}  // namespace
}  // namespace tivora
