#include "wincon/console_cells.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace tivora {
namespace {

// The console's screen buffer: the cells it holds, and the writes that reached it.
class FakeConsoleBuffer final : public ConsoleCellTarget {
 public:
  struct Write {
    int row;
    int column;
    std::size_t count;
    friend bool operator==(const Write&, const Write&) = default;
  };

  // Rows and columns count from 0 here but from 1 in at(), hence the added ones. A failed
  // assertion returns at once, so a write outside the screen never reaches the cells.
  void write_cells(int row, int column, std::span<const ConsoleCell> written) override {
    ASSERT_GE(row, 0);
    ASSERT_LT(row, TextScreen::last_row);
    ASSERT_LE(column + static_cast<int>(written.size()), TextScreen::width);
    for (std::size_t i = 0; i < written.size(); ++i) {
      at(row + 1, column + 1 + static_cast<int>(i)) = written[i];
    }
    writes.push_back({row, column, written.size()});
  }

  // With 80 columns, at(3, 10) is index 2 * 80 + 9 = 169.
  ConsoleCell& at(int row, int column) {
    return cells[static_cast<std::size_t>((row - 1) * TextScreen::width + column - 1)];
  }

  // Filled with a look that no test draws, so a cell the first draw misses is found by the
  // comparison.
  std::vector<ConsoleCell> cells =
      std::vector<ConsoleCell>(TextScreen::last_row * TextScreen::width, {u'?', 0x4F});
  std::vector<Write> writes;
};

TEST(ConsoleCells, CellsLookAsOnThePc) {
  // For attribute 0x9A, bit 7 is the blink, 1 the background and A the foreground. Shown, the
  // blink bit goes and 0x1A is left; hidden, the foreground takes the background's colour, 0x11.
  const struct {
    Cell cell;
    bool blink_shown;
    ConsoleCell look;
  } cases[] = {
      {{0xC4, 0x08}, true, {u'\u2500', 0x08}},  // box drawing, dark grey
      {{0x00, 0x07}, true, {u' ', 0x07}},       // code 0 is a blank
      {{0x1B, 0x1E}, true, {u'\u2190', 0x1E}},  // a control code's glyph, yellow on blue
      {{'A', 0x9A}, true, {u'A', 0x1A}},        // bit 7 blinks on the PC: no bright background here
      {{'A', 0x9A}, false, {u'A', 0x11}},       // and in the hidden phase only the background shows
      {{'A', 0x1A}, false, {u'A', 0x1A}},       // a cell that does not blink ignores the phase
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cell.code);
    EXPECT_EQ(console_cell(c.cell, c.blink_shown), c.look);
  }
}

TEST(ConsoleCells, OnlyTheChangedRunOfEachChangedRowIsWritten) {
  TextScreen screen;
  for (Cell& cell : screen.cells) cell = {' ', 0x07};
  FakeConsoleBuffer console;
  ConsoleCellWriter writer;

  writer.draw(screen, true, console);
  EXPECT_EQ(console.writes.size(), 25u) << "the first draw writes every row whole";
  for (const ConsoleCell& cell : console.cells) ASSERT_EQ(cell, (ConsoleCell{u' ', 0x07}));

  console.writes.clear();
  writer.draw(screen, true, console);
  EXPECT_TRUE(console.writes.empty()) << "nothing changed, nothing written";

  screen.at(3, 10) = {'x', 0x0E};
  screen.at(3, 14) = {'y', 0x0E};
  screen.at(25, 80) = {'z', 0x07};
  writer.draw(screen, true, console);
  // Row 3 changed at columns 10 and 14 and is written as one run, 14 - 10 + 1 = 5 cells from
  // column 9 counted from 0, with the three unchanged cells between them. The other write is the
  // screen's last cell.
  const std::vector<FakeConsoleBuffer::Write> expected{{2, 9, 5}, {24, 79, 1}};
  EXPECT_EQ(console.writes, expected);
  EXPECT_EQ(console.at(3, 10), (ConsoleCell{u'x', 0x0E}));
  EXPECT_EQ(console.at(3, 14), (ConsoleCell{u'y', 0x0E}));

  console.writes.clear();
  // The screen itself has not changed since the last draw, so the 25 writes can only come from the
  // lost memory of it.
  writer.forget();
  writer.draw(screen, true, console);
  EXPECT_EQ(console.writes.size(), 25u) << "after forget everything is written again";
}

TEST(ConsoleCells, BlinkingCellsAloneChangeWithThePhase) {
  TextScreen screen;
  for (Cell& cell : screen.cells) cell = {'.', 0x07};
  FakeConsoleBuffer console;
  ConsoleCellWriter writer;
  writer.draw(screen, true, console);
  EXPECT_FALSE(writer.any_blinking());

  screen.at(5, 20) = {'B', 0x92};  // blinking green on blue
  writer.draw(screen, true, console);
  EXPECT_TRUE(writer.any_blinking());
  // Drops the write that put the cell on the screen, so that only the change of phase is counted.
  console.writes.clear();
  writer.draw(screen, false, console);
  const std::vector<FakeConsoleBuffer::Write> expected{{4, 19, 1}};
  EXPECT_EQ(console.writes, expected);
  EXPECT_EQ(console.at(5, 20), (ConsoleCell{u'B', 0x11}));
}

}  // namespace
}  // namespace tivora
