/*
 * Checks the text of a run-time error report, the no87 message and the writing of such texts to
 * the 25 by 80 screen. The report and message tests compare returned strings. The console tests
 * set the cursors of a TextScreen, write to it and then look at cells, colours and cursor
 * positions. A null last argument makes the write go to the screen, while a sink receives the
 * bytes instead.
 */
#include "runtime/error_report.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>

#include "runtime/console_write.hpp"
#include "runtime/no87.hpp"
#include "support/string_streams.hpp"

namespace tivora {
namespace {

TEST(ErrorReport, DivisionByZeroLineFitsOneRow) {
  const RunError error(error::division_by_zero);
  const std::string text = error_report_text(error);
  ASSERT_GE(text.size(), 4u);
  EXPECT_EQ(text.substr(0, 2), "\r\n");
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
  // Drops the line ends at both sides, two characters each. The 70 characters of fixed text and 9
  // of address make 79, one short of the row's 80 columns.
  const std::string line = text.substr(2, text.size() - 4);
  EXPECT_EQ(line.size(), 79u);
  EXPECT_EQ(line.substr(0, 70), "Division by zero in line No line number in module TIVORA1  at address ");
  // The address: four upper-case hexadecimal digits, a colon, four more.
  const std::string address = line.substr(70);
  ASSERT_EQ(address.size(), 9u);
  EXPECT_EQ(address[4], ':');
  for (int i : {0, 1, 2, 3, 5, 6, 7, 8}) {
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(address[static_cast<std::size_t>(i)])) ||
                (address[static_cast<std::size_t>(i)] >= 'A' && address[static_cast<std::size_t>(i)] <= 'F'))
        << address;
  }
}

TEST(ErrorReport, AddressIsTheRaisingPlace) {
  // The place is captured on this line, and the report must show the same segment and offset that
  // the error object holds.
  const RunError error(error::overflow, Where::current());
  const std::string text = error_report_text(error);
  // Four digits, a colon, four digits and the terminating null make 10.
  char expected[10];
  std::snprintf(expected, sizeof expected, "%04X:%04X", error.address().segment, error.address().offset);
  EXPECT_NE(text.find(std::string("Overflow in line No line number in module TIVORA1  at address ") +
                      expected + "\r\n"),
            std::string::npos);
}

// Null, empty and all-blank values give no message. Otherwise only the leading blanks go: the
// trailing ones stay before the line end.
TEST(No87, MessageStartsAtTheFirstNonBlank) {
  EXPECT_FALSE(no87_message(nullptr));
  EXPECT_FALSE(no87_message(""));
  EXPECT_FALSE(no87_message("   "));
  EXPECT_EQ(no87_message("x"), "x\r\n");
  EXPECT_EQ(no87_message("  No coprocessor  "), "No coprocessor  \r\n");
}

// A screen whose every cell shows its own colour, so that a test can see that the run-time frame's
// texts keep the colours the cells already have.
TextScreen coloured_screen() {
  TextScreen screen;
  for (int row = 1; row <= 25; ++row) {
    // The colour is the row's number, so a cell that has moved shows which row it came from.
    for (int column = 1; column <= 80; ++column)
      screen.at(row, column) = Cell{'.', static_cast<Attribute>(row)};
  }
  return screen;
}

// The display cursor and the screen's own cursor start in different columns. The line end takes
// both to row 14, and the eight letters of "Overflow" then bring the display cursor from column 1
// to 9, while the other ends in column 1.
TEST(ConsoleWrite, WritesAtTheDisplayCursorKeepingColours) {
  TextScreen screen = coloured_screen();
  screen.display.row = 13;
  screen.display.column = 15;
  screen.cursor_row = 13;
  screen.cursor_column = 40;
  console_line_end(screen, nullptr);
  console_write(screen, "Overflow", nullptr);
  EXPECT_EQ(screen.display.row, 14);
  EXPECT_EQ(screen.display.column, 9);
  EXPECT_EQ(screen.cursor_row, 14);
  EXPECT_EQ(screen.cursor_column, 1);
  EXPECT_EQ(screen.at(14, 1), (Cell{'O', 14}));
  EXPECT_EQ(screen.at(14, 8), (Cell{'w', 14}));
  EXPECT_EQ(screen.at(14, 9), (Cell{'.', 14}));
  EXPECT_EQ(screen.at(13, 15), (Cell{'.', 13}));  // the carriage return writes nothing
}

TEST(ConsoleWrite, ScrollsAllTwentyFiveRowsAtTheBottom) {
  TextScreen screen = coloured_screen();
  screen.display.row = 25;
  screen.display.column = 79;
  console_write(screen, "abc", nullptr);  // c wraps past column 80 and scrolls
  EXPECT_EQ(screen.at(24, 79).code, 'a');
  EXPECT_EQ(screen.at(24, 80).code, 'b');
  EXPECT_EQ(screen.at(25, 1).code, 'c');
  // Colour 2 in row 1 shows that the old row 2 moved up. The new bottom row is blank but keeps
  // colour 25.
  EXPECT_EQ(screen.at(1, 1).attribute, 2);  // the old row 1 is gone
  EXPECT_EQ(screen.at(25, 2), (Cell{' ', 25}));
  EXPECT_EQ(screen.display.row, 25);
  EXPECT_EQ(screen.display.column, 2);
}

// Both cursors are already at their lowest rows, 24 and 25, so a line end moves neither further
// down.
TEST(ConsoleWrite, TextScreenCursorStopsAtRow24) {
  TextScreen screen;
  screen.cursor_row = 24;
  screen.display.row = 25;
  console_line_end(screen, nullptr);
  EXPECT_EQ(screen.cursor_row, 24);
  EXPECT_EQ(screen.display.row, 25);
}

TEST(ConsoleWrite, RedirectedBytesLeaveTheScreenAlone) {
  TextScreen screen = coloured_screen();
  // A copy taken before the write lets the whole grid be compared, and the sink must get the line
  // end unchanged as well.
  const TextScreen before = screen;
  StringSink sink;
  console_write(screen, "\r\nHit any key", &sink);
  EXPECT_EQ(sink.bytes, "\r\nHit any key");
  EXPECT_EQ(screen.cells, before.cells);
}

}  // namespace
}  // namespace tivora
