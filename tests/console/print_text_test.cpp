/*
 * Checks where print_text and print_number place an item. The fit rule compares the length of the
 * item in bytes with the cells left on the row and starts a new row first if it does not fit,
 * except that a long item at column 1 just wraps. The fixtures fill the screen with a marker cell,
 * so a cell that was skipped differs from one that was written. Further tests hold the block write
 * against the byte by byte write, and repeat the rule for redirected output, which has a column of
 * its own.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/screen_text.hpp"
#include "support/test_console.hpp"

namespace tivora {
namespace {

// Neither blank nor in a colour the tests set, so a stray write of a blank shows as well.
constexpr Cell marked{'X', 0x4E};

class PrintText : public ::testing::Test {
 protected:
  // The body runs after the members below are set up, so the reference to the screen is already
  // bound.
  PrintText() { fill_screen(screen, marked); }
  std::pair<int, int> cursor() const { return {screen.cursor_row, screen.cursor_column}; }

  // Has to stay ahead of the two references: members are initialised in the order of declaration,
  // and both refer into it.
  TestConsole t;
  Console& console = t.console;
  TextScreen& screen = t.screen();
};

TEST_F(PrintText, EightyBytesWithALineEndLeaveNoEmptyRow) {
  console.locate(1, 1);
  console.print_text(std::string(80, ' '), true);
  // The 80th byte leaves the cursor at column 81 of row 1. The line end goes from there to row 2;
  // had the full row wrapped first, it would end on row 3.
  EXPECT_EQ(cursor(), (std::pair{2, 1}));
  EXPECT_EQ(screen.at(2, 1), marked);
}

TEST_F(PrintText, FitRuleMovesAnItemThatDoesNotFitToTheNextRow) {
  struct FitCase {
    int column;
    std::size_t length;
    std::pair<int, int> start;  // where the item's first byte lands
    std::pair<int, int> after;
  };
  // The cells left are 81 less the column: 21 at column 60, 30 at 51, 29 at 52 and 1 at 80. A
  // hundred bytes from column 1 take 80 cells of row 5 and 20 of row 6, which puts the cursor in
  // column 21.
  const FitCase cases[] = {
      {60, 30, {6, 1}, {6, 31}},   // 21 cells left
      {51, 30, {5, 51}, {5, 81}},  // exactly 30 left
      {52, 30, {6, 1}, {6, 31}},   // 29 left
      {1, 100, {5, 1}, {6, 21}},   // at column 1 a long item just wraps
      {80, 1, {5, 80}, {5, 81}},  {80, 2, {6, 1}, {6, 3}},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "column " << c.column << ", " << c.length << " bytes");
    TestConsole fresh;
    fill_screen(fresh.screen(), marked);
    fresh.console.locate(5, c.column);
    fresh.console.print_text(std::string(c.length, 'i'), false);
    EXPECT_EQ(fresh.screen().at(c.start.first, c.start.second).code, 'i');
    // When the item moves down, the rest of row 5 must keep its markers: the rule changes the
    // position and does not blank the cells it skips.
    if (c.start.first == 6) {
      EXPECT_EQ(row_text(fresh.screen(), 5, c.column, 81 - c.column),
                std::string(static_cast<std::size_t>(81 - c.column), 'X'));
    }
    EXPECT_EQ(fresh.screen().cursor_row, c.after.first);
    EXPECT_EQ(fresh.screen().cursor_column, c.after.second);
  }
}

TEST_F(PrintText, EmptyItemFitsEvenOnAFullRow) {
  console.locate(5, 80);
  console.print_text("a", false);
  // At column 81 no cell is left, and an item of no bytes needs none, so the cursor stays. With a
  // line end it moves down one row and not two.
  console.print_text("", false);
  EXPECT_EQ(cursor(), (std::pair{5, 81}));
  console.print_text("", true);
  EXPECT_EQ(cursor(), (std::pair{6, 1}));
}

TEST_F(PrintText, FitRuleCountsControlCodesAsBytes) {
  console.locate(5, 79);
  console.print_text("\r\r\r", false);  // three bytes, two cells left: a new row first
  // The fit rule moves to row 6 and the three carriage returns go on to 7, 8 and 9. Control codes
  // thus count for the fit although they fill no cell.
  EXPECT_EQ(cursor(), (std::pair{9, 1}));
}

TEST_F(PrintText, ItemsTakeTheCurrentColoursAndTheLineEndComesLast) {
  console.set_color(11, 1);
  console.locate(7, 3);
  console.print_text("ab\x1b", true);
  EXPECT_EQ(row_text(screen, 7, 3, 3), "ab\x1b");
  // Foreground 11 on background 1 is 1 * 16 + 11 = 0x1B. The byte 27 in the text takes a cell like
  // a letter.
  EXPECT_EQ(row_attributes(screen, 7, 3, 3), std::vector<Attribute>(3, 0x1B));
  EXPECT_EQ(cursor(), (std::pair{8, 1}));
  EXPECT_EQ(screen.display.row, 8);  // the line end is a control code that places the cursor
}

// A text written as one block must leave what writing it byte by byte leaves. Printer echo makes
// print_text go byte by byte, so the two consoles below take the two ways.
TEST_F(PrintText, BlockWriteEqualsByteByByte) {
  const std::string texts[] = {"",
                               "a",
                               "Hello there",
                               std::string(30, 'w'),
                               std::string(80, 'e'),
                               std::string(81, 'o'),
                               "tab\there",
                               "\xC4\xB3\xDB"};
  // The starts surround the edges: 30 bytes just fit at column 51 and not at 52, and rows 24 and
  // 25 bring in the bottom of the screen.
  const std::pair<int, int> starts[] = {{1, 1}, {5, 51}, {5, 52}, {24, 70}, {25, 60}, {25, 1}, {10, 80}};
  for (const std::string& text : texts) {
    for (const auto& [row, column] : starts) {
      for (bool end_line : {false, true}) {
        SCOPED_TRACE(testing::Message()
                     << text.size() << " bytes at " << row << "," << column << (end_line ? " ends" : ""));
        TestConsole block;
        TestConsole bytes;
        for (TestConsole* c : {&block, &bytes}) {
          fill_screen(c->screen(), marked);
          c->console.set_color(3, 5);
          c->console.locate(row, column);
          if (column == 80) c->console.print_text("f", false);  // to column 81
        }
        // Switched on after the preparation, so both consoles reach the starting point in the same
        // way and differ only in the write that is compared.
        bytes.screen().printer_echo = true;
        block.console.print_text(text, end_line);
        bytes.console.print_text(text, end_line);
        // Compared as a truth value, so that a failure prints the screen as text.
        EXPECT_TRUE(block.screen().cells == bytes.screen().cells) << screen_text(block.screen());
        EXPECT_EQ(block.screen().cursor_row, bytes.screen().cursor_row);
        EXPECT_EQ(block.screen().cursor_column, bytes.screen().cursor_column);
        EXPECT_EQ(block.screen().display, bytes.screen().display);
      }
    }
  }
}

TEST_F(PrintText, PrinterEchoGetsTheFitRulesLineEnd) {
  screen.printer_echo = true;
  console.locate(5, 70);
  console.print_text(std::string(20, 'p'), true);
  // From column 70 there are 11 cells left for 20 bytes. The line end that the rule puts in first
  // must reach the printer too, or paper and screen would break at different places.
  EXPECT_EQ(t.printer.bytes, "\r\n" + std::string(20, 'p') + "\r\n");
}

TEST_F(PrintText, NumberItemCarriesItsSignPlaceAndOneBlankUnderTheFitRule) {
  console.locate(3, 1);
  console.print_number(12, false);
  console.print_number(-1.5, true);
  // A number that is not negative has a blank in the place of its sign, and one blank follows
  // either number: 4 cells for 12 and 5 for -1.5, then an untouched marker.
  EXPECT_EQ(row_text(screen, 3, 1, 10), " 12 -1.5 X");
  EXPECT_EQ(cursor(), (std::pair{4, 1}));
  console.locate(4, 77);
  console.print_number(144, false);  // " 144 " needs 5 cells, 4 are left
  EXPECT_EQ(row_text(screen, 5, 1, 5), " 144 ");
  EXPECT_EQ(cursor(), (std::pair{5, 6}));
}

// The same fixture with the output sent to a sink. The address is taken in the constructor body,
// when the sink already exists.
class PrintRedirected : public PrintText {
 protected:
  PrintRedirected() { console.redirect_output(&output); }
  StringSink output;
};

TEST_F(PrintRedirected, FitRuleUsesTheOutputColumn) {
  console.locate(20, 1);  // the screen's cursor plays no part
  console.print_text(std::string(50, 'a'), false);
  console.print_text(std::string(30, 'b'), false);  // 30 left: fits
  EXPECT_EQ(screen.output_column, 81);
  // 50 and 30 bytes bring the output column to 81 with no cell left, so even one byte gets a line
  // end first, and its own behind it.
  console.print_text("c", true);
  EXPECT_EQ(output.bytes, std::string(50, 'a') + std::string(30, 'b') + "\r\nc\r\n");
  EXPECT_EQ(screen.output_column, 1);
  console.print_text(std::string(59, 'd'), false);
  console.print_text(std::string(30, 'e'), false);  // 21 left: a line end first
  // After 59 bytes the column is 60 and 21 cells are left. The last 32 bytes are therefore the
  // line end and the 30 bytes of the item.
  EXPECT_EQ(output.bytes.substr(output.bytes.size() - 32), "\r\n" + std::string(30, 'e'));
  EXPECT_EQ(screen.output_column, 31);
  EXPECT_EQ(screen.at(20, 1), marked);
}

TEST_F(PrintRedirected, BlockWriteEqualsByteByByte) {
  const std::string texts[] = {"", "xyz", std::string(80, 'e'), std::string(100, 'o'), "a\tb\nc\rd\ae"};
  for (const std::string& text : texts) {
    // The number of dashes written first sets the output column at which the text begins, at and
    // around the width of 80 and well past it.
    for (int before : {0, 7, 50, 79, 80, 200, 254}) {
      SCOPED_TRACE(testing::Message() << text.size() << " bytes after " << before);
      TestConsole block;
      TestConsole bytes;
      StringSink block_output;
      StringSink bytes_output;
      block.console.redirect_output(&block_output);
      bytes.console.redirect_output(&bytes_output);
      // Printer echo sends this console down the byte by byte way. The sinks, and the column each
      // console ends with, must agree.
      bytes.screen().printer_echo = true;
      for (TestConsole* c : {&block, &bytes}) {
        for (int i = 0; i < before; ++i) c->console.write_char('-');
        c->console.print_text(text, true);
      }
      EXPECT_EQ(block_output.bytes, bytes_output.bytes);
      EXPECT_EQ(block.screen().output_column, bytes.screen().output_column);
    }
  }
}

}  // namespace
}  // namespace tivora
