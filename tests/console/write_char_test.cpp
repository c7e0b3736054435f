#include <gtest/gtest.h>

#include <string>

#include "support/raised_error.hpp"
#include "support/screen_text.hpp"
#include "support/split_mix64.hpp"
#include "support/test_console.hpp"

namespace tivora {
namespace {

constexpr Cell marked{'X', 0x4E};

// Starts with each cell marked, so that blanks written by a tab, scroll or clear differ from cells
// left alone. The references bind to t, which must therefore be declared before them.
class WriteChar : public ::testing::Test {
 protected:
  WriteChar() { fill_screen(screen, marked); }

  // Numbers every row's first cell, so that a scroll shows.
  void number_rows() {
    // Row 1 gets 'A', row 24 gets 'X' and row 25 gets 'Y'.
    for (int row = 1; row <= 25; ++row) screen.at(row, 1).code = static_cast<std::uint8_t>('@' + row);
  }
  void write(std::string_view text) {
    for (char c : text) console.write_char(static_cast<std::uint8_t>(c));
  }
  std::pair<int, int> cursor() const { return {screen.cursor_row, screen.cursor_column}; }
  std::pair<int, int> display() const { return {screen.display.row, screen.display.column}; }

  TestConsole t;
  Console& console = t.console;
  TextScreen& screen = t.screen();
};

TEST_F(WriteChar, OrdinaryCodesShowTheirGlyphsInTheCurrentColours) {
  // Includes control codes such as 0, 8, 14, 26 and 27 that have no action here and must be drawn
  // like letters.
  const std::uint8_t glyphs[] = {0, 1, 6, 8, 14, 26, 27, 32, 'A', 127, 0xB3, 0xC4, 253, 255};
  console.set_color(14, 1);
  console.locate(4, 1);
  for (std::uint8_t code : glyphs) console.write_char(code);
  for (std::size_t i = 0; i < std::size(glyphs); ++i) {
    EXPECT_EQ(screen.at(4, static_cast<int>(i) + 1), (Cell{glyphs[i], 0x1E})) << "code " << int{glyphs[i]};
  }
  EXPECT_EQ(cursor(), (std::pair{4, static_cast<int>(std::size(glyphs)) + 1}));
}

TEST_F(WriteChar, FullRowWaitsAtColumn81UntilTheNextCharacter) {
  console.locate(3, 79);
  write("ab");
  // Column 81 means that the row is full and the wrap is still owed. Wrapping at once would scroll
  // a screen whose last column was merely filled.
  EXPECT_EQ(cursor(), (std::pair{3, 81}));
  EXPECT_EQ(screen.at(4, 1), marked);
  write("c");
  EXPECT_EQ(screen.at(4, 1).code, 'c');
  EXPECT_EQ(cursor(), (std::pair{4, 2}));
}

TEST_F(WriteChar, OrdinaryCharactersLeaveTheDisplayCursorBehind) {
  console.locate(3, 5);
  write("abc");
  EXPECT_EQ(display(), (std::pair{3, 5}));
  // Code 28 moves right from column 8 to 9, and a cursor move is what brings the display cursor up
  // to the logical one; glyphs do not.
  console.write_char(28);
  EXPECT_EQ(display(), (std::pair{3, 9}));
  console.put_glyph('d');
  EXPECT_EQ(display(), (std::pair{3, 9}));
}

TEST_F(WriteChar, LineEndsOnRows24And25ScrollTheRegionAndKeepRow25) {
  for (int start_row : {24, 25}) {
    SCOPED_TRACE(start_row);
    TestConsole fresh;
    TextScreen& s = fresh.screen();
    fill_screen(s, marked);
    for (int row = 1; row <= 25; ++row) s.at(row, 1).code = static_cast<std::uint8_t>('@' + row);
    fresh.console.set_color(7, 1);
    fresh.console.locate(start_row, 30);
    fresh.console.write_char('\r');
    // Rows 1 to 24 move up by one, so row 1 now shows what row 2 held. Starting on row 25 has the
    // same effect, and the cursor ends on row 24 either way.
    EXPECT_EQ(s.at(1, 1).code, 'B');
    EXPECT_EQ(s.at(23, 1).code, 'X');  // old row 24
    EXPECT_EQ(row_text(s, 24), std::string(80, ' '));
    // The new blank row takes the current colours, 1 * 16 + 7 = 0x17, not those of the row it
    // replaces.
    EXPECT_EQ(s.at(24, 80).attribute, 0x17);
    EXPECT_EQ(s.at(25, 1).code, 'Y');
    EXPECT_EQ(s.cursor_row, 24);
    EXPECT_EQ(s.cursor_column, 1);
  }
}

TEST_F(WriteChar, LineEndAboveRow24MovesDownWithoutScrolling) {
  number_rows();
  console.locate(23, 7);
  console.write_char('\n');
  EXPECT_EQ(cursor(), (std::pair{24, 1}));
  EXPECT_EQ(screen.at(1, 1).code, 'A');
}

TEST_F(WriteChar, EightyOneCharactersFromRow25WrapOntoRow24) {
  number_rows();
  console.locate(25, 1);
  // The 80 r's fill row 25 and leave the cursor at column 81. The "s" then pays the wrap: rows 1
  // to 24 scroll and it lands on row 24, as row 25 is outside the scrolled region.
  write(std::string(80, 'r') + "s");
  EXPECT_EQ(row_text(screen, 25), std::string(80, 'r'));
  EXPECT_EQ(screen.at(24, 1).code, 's');
  EXPECT_EQ(screen.at(24, 2).code, ' ');  // the blank row the scroll brought
  EXPECT_EQ(screen.at(23, 1).code, 'X');
  EXPECT_EQ(screen.at(1, 1).code, 'B');
  EXPECT_EQ(cursor(), (std::pair{24, 2}));
}

// Tab columns are 1, 9, 17 and so on. From column 2 that means 7 blanks, ending at 9; from 73 it
// means 8 blanks, ending at 81 with the wrap still owed.
TEST_F(WriteChar, TabWritesBlanksUpToTheNextTabColumn) {
  struct TabCase {
    int column;
    int blanks;
    std::pair<int, int> after;
  };
  const TabCase cases[] = {
      {1, 8, {6, 9}}, {8, 1, {6, 9}}, {9, 8, {6, 17}}, {2, 7, {6, 9}}, {73, 8, {6, 81}}, {80, 1, {6, 81}},
  };
  for (const TabCase& c : cases) {
    SCOPED_TRACE(c.column);
    TestConsole fresh;
    fill_screen(fresh.screen(), marked);
    fresh.console.locate(6, c.column);
    fresh.console.write_char('\t');
    EXPECT_EQ(row_text(fresh.screen(), 6, c.column, c.blanks),
              std::string(static_cast<std::size_t>(c.blanks), ' '));
    // For the cases that end at column 81 there is no next cell on the row to look at.
    if (c.column + c.blanks <= 80) {
      EXPECT_EQ(fresh.screen().at(6, c.column + c.blanks), marked);
    }
    EXPECT_EQ(fresh.screen().cursor_row, c.after.first);
    EXPECT_EQ(fresh.screen().cursor_column, c.after.second);
  }
}

TEST_F(WriteChar, TabOnAFullRowWrapsFirst) {
  console.locate(6, 80);
  write("a\t");
  // The "a" leaves the wrap owed, so the tab first goes to row 7 and blanks columns 1 to 8 there;
  // column 9 still has its mark.
  EXPECT_EQ(row_text(screen, 7, 1, 9), std::string(8, ' ') + "X");
  EXPECT_EQ(cursor(), (std::pair{7, 9}));
}

TEST_F(WriteChar, CarriageReturnOnAFullRowMovesDownOnce) {
  console.locate(6, 80);
  write("a\r");
  // The owed wrap and the line end together move one row, not two, so a full line is not followed
  // by an empty one.
  EXPECT_EQ(cursor(), (std::pair{7, 1}));
}

// Code 11 goes home, and 28, 29, 30 and 31 move right, left, up and down. Moves right and left
// carry over to the neighbouring row, but nothing passes between rows 24 and 25: {24, 80} stays
// put on 28, and {25, 1} on 29. Up and down keep column 81.
TEST_F(WriteChar, CursorCodesMoveWithoutWritingOrScrolling) {
  struct MoveCase {
    std::uint8_t code;
    std::pair<int, int> from;
    std::pair<int, int> to;
  };
  const MoveCase cases[] = {
      {11, {10, 40}, {1, 1}},   {11, {25, 81}, {1, 1}},   {28, {5, 10}, {5, 11}},   {28, {5, 80}, {6, 1}},
      {28, {5, 81}, {6, 1}},    {28, {24, 80}, {24, 80}}, {28, {25, 81}, {25, 81}}, {28, {23, 80}, {24, 1}},
      {29, {5, 10}, {5, 9}},    {29, {5, 1}, {4, 80}},    {29, {5, 81}, {5, 80}},   {29, {1, 1}, {1, 1}},
      {29, {25, 1}, {25, 1}},   {29, {24, 1}, {23, 80}},  {30, {5, 10}, {4, 10}},   {30, {1, 10}, {1, 10}},
      {30, {25, 10}, {25, 10}}, {30, {24, 81}, {23, 81}}, {31, {5, 10}, {6, 10}},   {31, {24, 10}, {24, 10}},
      {31, {25, 10}, {25, 10}}, {31, {23, 81}, {24, 81}},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "code " << int{c.code} << " from " << c.from.first << ","
                                    << c.from.second);
    TestConsole fresh;
    TextScreen& s = fresh.screen();
    fill_screen(s, marked);
    // locate() takes columns up to 80, so a start at 81 goes to 80 first and lets a glyph push the
    // cursor on.
    fresh.console.locate(c.from.first, std::min(c.from.second, 80));
    if (c.from.second == 81) fresh.console.put_glyph('f');  // the only way to column 81
    // Copied after the helper glyph, so that its 'f' does not count as a change made by the move.
    const auto before = s.cells;
    fresh.console.write_char(c.code);
    EXPECT_EQ(s.cursor_row, c.to.first);
    EXPECT_EQ(s.cursor_column, c.to.second);
    EXPECT_EQ(s.display.row, c.to.first);
    EXPECT_EQ(s.display.column, c.to.second);
    EXPECT_TRUE(s.cells == before);
  }
}

TEST_F(WriteChar, FormFeedClearsLikeClearScreen) {
  console.set_color(2, 4);
  console.locate(9, 9);
  console.write_char(12);
  for (const Cell& cell : screen.cells) ASSERT_EQ(cell, (Cell{' ', 0x42}));
  EXPECT_EQ(cursor(), (std::pair{1, 1}));
  EXPECT_EQ(display(), (std::pair{1, 1}));
}

TEST_F(WriteChar, BellSoundsAfterTheChangesBeforeIt) {
  console.locate(2, 2);
  write("hi\a");
  EXPECT_EQ(t.terminal.bells(), 1);
  // No frame came after the bell, so the last frame, the one holding "hi", was already shown when
  // it rang.
  EXPECT_EQ(t.terminal.frames_at_last_bell(), t.terminal.frames());
  EXPECT_EQ(row_text(t.terminal.last_frame(), 2, 2, 2), "hi");
  EXPECT_EQ(cursor(), (std::pair{2, 4}));
  EXPECT_EQ(screen.at(2, 4), marked);
}

TEST_F(WriteChar, PutGlyphStoresControlCodesAsGlyphsAndWraps) {
  console.locate(8, 79);
  // Codes 7 and 13 fill columns 79 and 80, then the rest wrap to row 9 as glyphs; with
  // write_char() these would ring, end lines, tab and clear.
  for (const int code : {7, 13, 9, 10, 12}) console.put_glyph(static_cast<std::uint8_t>(code));
  EXPECT_EQ(row_text(screen, 8, 79, 2), "\a\r");
  EXPECT_EQ(row_text(screen, 9, 1, 3), "\t\n\f");
  EXPECT_EQ(cursor(), (std::pair{9, 4}));
  EXPECT_EQ(t.terminal.bells(), 0);
}

TEST_F(WriteChar, PrinterEchoSendsEveryCodeAfterItsAction) {
  screen.printer_echo = true;
  write("A\r\n\a\x1b\t\f");
  // A carriage return goes to the printer as "\r\n" while a line feed goes as it is, hence the
  // doubled "\n". The seven codes give eight bytes in seven writes, so the pair is sent in one.
  EXPECT_EQ(t.printer.bytes, "A\r\n\n\a\x1b\t\f");
  EXPECT_EQ(t.printer.writes, 7);
  console.put_glyph('Z');
  EXPECT_EQ(t.printer.writes, 7);  // the line editor's drawing is not echoed
}

TEST_F(WriteChar, FailingPrinterRaisesItsErrorAtTheCallersPlaceAfterTheAction) {
  StringSink broken = StringSink::failing(error::device_fault);
  console.set_printer(&broken);
  screen.printer_echo = true;
  console.locate(3, 3);
  const auto error = raised_run_error([&] { console.write_char('q'); });
  // Keep this right under the call, as it works out the call's line for the address check.
  const unsigned line = __LINE__ - 1;
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->number(), error::device_fault);
  EXPECT_EQ(error->address(), code_address_at(__FILE__, line));
  // The glyph is on the screen although the printer failed: the action comes first and is not
  // undone. The clear below shows the same.
  EXPECT_EQ(screen.at(3, 3).code, 'q');
  EXPECT_EQ(raised_error([&] { console.write_char(12); }), error::device_fault);
  EXPECT_EQ(screen.at(3, 3).code, ' ');
}

TEST_F(WriteChar, PrinterEchoWithoutAPrinterIsDeviceUnavailable) {
  console.set_printer(nullptr);
  screen.printer_echo = true;
  EXPECT_EQ(raised_error([&] { console.write_char('q'); }), error::device_unavailable);
  // A missing printer matters while the echo is on; with it off the same call succeeds.
  screen.printer_echo = false;
  EXPECT_EQ(raised_error([&] { console.write_char('q'); }), std::nullopt);
}

// The base constructor has filled the screen by the time the sink is attached, so tests start from
// marked cells.
class RedirectedOutput : public WriteChar {
 protected:
  RedirectedOutput() { console.redirect_output(&output); }
  StringSink output;
};

TEST_F(RedirectedOutput, BytesGoOutUnactedAndLineEndsBecomeCrLf) {
  console.locate(4, 4);
  const auto before = screen.cells;
  write("A\n\r\a\f\x1b\t\x1c");
  // Both "\n" and "\r" turn into "\r\n"; the other codes, even the cursor move 0x1c, pass through
  // as plain bytes without their action.
  EXPECT_EQ(output.bytes, "A\r\n\r\n\a\f\x1b\t\x1c");
  EXPECT_TRUE(screen.cells == before);
  EXPECT_EQ(cursor(), (std::pair{4, 4}));
  EXPECT_EQ(t.terminal.bells(), 0);
}

// A text goes out in runs between line ends; the bytes and the column count must be those of
// write_char byte by byte. The texts mix ordinary bytes, every code that counts differently and
// runs long enough to be read eight bytes at a time, from every column count.
TEST(RedirectedRuns, GiveTheBytesAndColumnOfOneByteAtATime) {
  const std::string codes = std::string("\t\n\v\f\r\a\x1b\x08\x0e\x00\xff", 11);
  SplitMix64 random{23};
  for (int i = 0; i < 2000; ++i) {
    std::string text;
    for (int n = random.below(60); n > 0; --n) {
      const int pick = random.below(10);
      if (pick == 0) {
        text += codes[static_cast<std::size_t>(random.below(static_cast<int>(codes.size())))];
      } else if (pick == 1) {
        text += std::string(static_cast<std::size_t>(random.below(40)), 'w');
      } else {
        text += static_cast<char>(random.below(256));
      }
    }
    const int before = random.below(300);
    TestConsole runs;
    TestConsole bytes;
    StringSink run_output;
    StringSink byte_output;
    runs.console.redirect_output(&run_output);
    bytes.console.redirect_output(&byte_output);
    for (TestConsole* c : {&runs, &bytes}) {
      for (int k = 0; k < before; ++k) c->console.write_char('-');
    }
    // As a written text, and as a printed item: the fit rule's line end, the text, its line end.
    const bool printed = i % 2 == 1;
    const int column = bytes.screen().output_column;
    if (printed) {
      runs.console.print_text(text, true);
      if (column != 1 && text.size() > static_cast<std::size_t>(cells_left(column)))
        bytes.console.write_char('\r');
    } else {
      runs.console.write_text(text);
    }
    for (const char c : text) bytes.console.write_char(static_cast<std::uint8_t>(c));
    if (printed) bytes.console.write_char('\r');
    ASSERT_EQ(run_output.bytes, byte_output.bytes) << i;
    ASSERT_EQ(runs.screen().output_column, bytes.screen().output_column) << i;
  }
}

TEST_F(RedirectedOutput, IsNotEchoedToThePrinter) {
  screen.printer_echo = true;
  write("ab\r");
  EXPECT_EQ(t.printer.bytes, "");
}

TEST_F(RedirectedOutput, ScreenOperationsStillActOnTheScreen) {
  console.set_color(1, 2);
  console.clear_screen();
  console.locate(5, 6);
  console.put_glyph('g');
  EXPECT_EQ(screen.at(5, 6), (Cell{'g', 0x21}));
  EXPECT_EQ(screen.at(1, 1), (Cell{' ', 0x21}));
  EXPECT_EQ(output.bytes, "");
}

// The output column starts at 1, counts bytes and stops at 255. Codes 10, 11, 12 and 13 set it
// back to 1, while 7 and 27 count as ordinary bytes. A tab differs from the one on the screen:
// after 7 bytes the column is 8 and the tab leads to 17, not 9. After 250 bytes a tab would lead
// to 257 and is held at 255.
TEST_F(RedirectedOutput, OutputColumnFollowsTheBytes) {
  struct ColumnCase {
    int written;  // ordinary bytes before the code
    std::uint8_t code;
    int column;
  };
  const ColumnCase cases[] = {
      {0, '\t', 9},    {1, '\t', 9},    {2, '\t', 9},     {3, '\t', 9},   {4, '\t', 9},   {5, '\t', 9},
      {6, '\t', 9},    {7, '\t', 17},   {8, '\t', 17},    {15, '\t', 25}, {0, 'a', 2},    {30, 'a', 32},
      {30, '\n', 1},   {30, 11, 1},     {30, '\f', 1},    {30, '\r', 1},  {30, '\a', 32}, {30, 27, 32},
      {253, 'a', 255}, {254, 'a', 255}, {250, '\t', 255},
  };
  for (const ColumnCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.written << " then " << int{c.code});
    TestConsole fresh;
    StringSink sink;
    fresh.console.redirect_output(&sink);
    for (int i = 0; i < c.written; ++i) fresh.console.write_char('x');
    // Checks the count before the code too, so a failure shows whether the plain bytes or the code
    // went wrong.
    EXPECT_EQ(fresh.screen().output_column, std::min(c.written + 1, 255));
    fresh.console.write_char(c.code);
    EXPECT_EQ(fresh.screen().output_column, c.column);
  }
}

}  // namespace
}  // namespace tivora
