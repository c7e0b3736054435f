/*
 * Exercises Console::edit_line by scripting keys on a FakeTerminal and comparing the returned text
 * with what the terminal was shown. An idle() in a script is a pause: the editor runs out of keys,
 * waits and presents a frame, which last_frame() gives back. A script with Enter at its end
 * returns a line; one that runs dry while the editor waits ends in ScriptExhausted, and the test
 * then reads the frame of that last wait. Characters that come without a pause are held in groups
 * of up to sixteen, so the place of the pauses decides which path a test takes.
 */
#include "console/line_editor.hpp"

#include <gtest/gtest.h>

#include <string>

#include "common/run_error.hpp"
#include "console/console.hpp"
#include "support/fake_terminal.hpp"
#include "support/screen_text.hpp"
#include "support/string_streams.hpp"

namespace tivora {
namespace {

// Far enough from the bottom that a full line of 255 cells, three rows and 15 cells, does not
// scroll the screen. shown_index and the cell checks rely on the line still beginning on this row.
constexpr int start_row = 10;

// `count` cells from (row, column) on, continuing on the following rows.
std::string cells_from(const TextScreen& screen, int row, int column, std::size_t count) {
  std::string text;
  // Rows and columns count from 1, cells from 0: row 10, column 41 is 9 * 80 + 40 = cell 760.
  const std::size_t first = static_cast<std::size_t>((row - 1) * TextScreen::width + column - 1);
  // The second bound stops at the last cell of the screen, so a count that runs past the bottom
  // gives a shorter string and a failed comparison instead of a read outside the cells.
  for (std::size_t i = first; i < first + count && i < screen.cells.size(); ++i) {
    text.push_back(static_cast<char>(screen.cells[i].code));
  }
  return text;
}

// The line position the display cursor shows, for a line that begins at row 10, column 1.
int shown_index(const TextScreen& screen) {
  // Row 11, column 1 gives 1 * 80 + 0 = 80, the index just after a full first row. The result
  // holds only while the line has not scrolled.
  return (screen.display.row - start_row) * TextScreen::width + screen.display.column - 1;
}

// What one run of edit() leaves behind, copied out because the terminal and the console end with
// that function.
struct Edited {
  std::string text;  // what edit_line returned
  TextScreen frame;  // the screen while the editor waited for the Enter key
  // The count for the whole script, not just for the last key.
  int bells = 0;
};

// Types the keys of `script` in one burst, waits, and then presses Enter.
Edited edit(void (*script)(FakeTerminal&)) {
  FakeTerminal terminal;
  script(terminal);
  // The pause is what produces the frame. Without it Enter would belong to the same burst, the
  // editor would never wait, and last_frame() would have nothing of this line to show.
  terminal.idle().press(PcKey::enter);
  Console console(terminal);
  console.locate(start_row, 1);
  Edited edited;
  edited.text = console.edit_line();
  edited.frame = terminal.last_frame();
  edited.bells = terminal.bells();
  return edited;
}

// Types each character with a pause after it, so that each goes in on its own.
FakeTerminal& slowly(FakeTerminal& terminal, std::string_view text) {
  // The pause keeps the group of waiting characters at one, so a line that is too long loses one
  // character and not sixteen. The cast keeps a byte above 127 from turning negative where char is
  // signed.
  for (const char c : text) terminal.key(char_key(static_cast<std::uint8_t>(c))).idle();
  return terminal;
}

// Adds the key without pauses between the presses and hands the terminal back, so that a script
// can go on in the same chain. The calls may nest around t.type(...), which runs first.
FakeTerminal& repeat(FakeTerminal& terminal, const KeyEvent& key, int times) {
  for (int i = 0; i < times; ++i) terminal.key(key);
  return terminal;
}

// One row of the table: a script and the state expected at the wait before Enter. The text serves
// twice, as the returned string and as the cells on the screen.
struct EditCase {
  const char* name;
  // A plain function pointer is enough because the lambdas in the table capture nothing.
  void (*script)(FakeTerminal&);
  std::string text;
  // The edit position counted from 0, so it equals the length of the text when the cursor stands
  // at the end.
  int index;
  // Whether insert mode is on at the wait, which the test can tell from the cursor shape alone.
  bool insert;
  int bells;
};

TEST(LineEditor, KeySequences) {
  const std::string x255(255, 'x');
  // The limit of 255 works on whole groups. A burst of 256 goes in as 15 groups of 16, which makes
  // 240; the last group would reach 256, so it is dropped as a whole with one bell. A burst of 255
  // ends in a group of 15 and fits. Tab fills with blanks to the next multiple of 8: 3 goes to 8,
  // 8 to 16, and 250 would go to 256, so it rings and changes nothing.
  const EditCase cases[] = {
      {"typing", [](FakeTerminal& t) { t.type("123"); }, "123", 3, false, 0},
      {"255 characters, the 256th only rings", [](FakeTerminal& t) { slowly(t, std::string(256, 'x')); },
       x255, 255, false, 1},
      {"a 256th in insert mode only rings",
       [](FakeTerminal& t) {
         // The line is already full, so y has no room in insert mode: text and position stay, and
         // the bell sounds. In overwrite mode the same key would replace the first x, as the case
         // of the full line below shows.
         slowly(t, std::string(255, 'x')).press(PcKey::home).press(PcKey::insert).type("y");
       },
       x255, 0, true, 1},
      {"a burst that would pass 255 loses its last group of 16",
       [](FakeTerminal& t) { t.type(std::string(256, 'x')); }, std::string(240, 'x'), 240, false, 1},
      {"overwriting a full line",
       [](FakeTerminal& t) { t.type(std::string(255, 'x')).press(PcKey::home).type("y"); },
       "y" + std::string(254, 'x'), 1, false, 0},
      {"Backspace at 0 of 123",
       [](FakeTerminal& t) { t.type("123").press(PcKey::home).press(PcKey::backspace); }, "23", 0, false, 0},
      {"Backspace on an empty line", [](FakeTerminal& t) { t.press(PcKey::backspace); }, "", 0, false, 0},
      {"Backspace inside", [](FakeTerminal& t) { t.type("123").press(PcKey::left).press(PcKey::backspace); },
       "13", 1, false, 0},
      {"Right at the end types a blank",
       [](FakeTerminal& t) { t.type("12").press(PcKey::insert).press(PcKey::right); }, "12 ", 3, false, 0},
      {"Right inside", [](FakeTerminal& t) { t.type("12").press(PcKey::home).press(PcKey::right); }, "12", 1,
       false, 0},
      {"Left at 0", [](FakeTerminal& t) { t.press(PcKey::left); }, "", 0, false, 0},
      {"Tab at 3", [](FakeTerminal& t) { t.type("abc").press(PcKey::tab); }, "abc     ", 8, false, 0},
      {"Tab at 8", [](FakeTerminal& t) { t.type("abcdefgh").press(PcKey::tab); }, "abcdefgh        ", 16,
       false, 0},
      {"Tab past 255 only rings", [](FakeTerminal& t) { t.type(std::string(250, 'x')).press(PcKey::tab); },
       std::string(250, 'x'), 250, false, 1},
      {"Ins, then 9 at 0 of 12",
       [](FakeTerminal& t) { t.type("12").press(PcKey::home).press(PcKey::insert).type("9"); }, "912", 1,
       true, 0},
      {"... then Left",
       [](FakeTerminal& t) {
         // Left does two things here: it steps from 1 back to 0 and it ends insert mode, so the
         // cursor is an underline again.
         t.type("12").press(PcKey::home).press(PcKey::insert).type("9").press(PcKey::left);
       },
       "912", 0, false, 0},
      {"insert inside a line",
       [](FakeTerminal& t) {
         // Ctrl+R does the work of Ins. The edit position is 1 after Home and Right, and a and b
         // push 234 along, which leaves the position at 3.
         t.type("1234").press(PcKey::home).press(PcKey::right).key(ctrl_letter('r')).type("ab");
       },
       "1ab234", 3, true, 0},
      {"Ctrl+Left once", [](FakeTerminal& t) { t.type("12 abc  45").press(PcKey::left, modifier::ctrl); },
       "12 abc  45", 8, false, 0},
      {"Ctrl+Left twice", [](FakeTerminal& t) { repeat(t.type("12 abc  45"), ctrl_letter('b'), 2); },
       "12 abc  45", 3, false, 0},
      {"Ctrl+Left three times",
       [](FakeTerminal& t) { repeat(t.type("12 abc  45"), named_key(PcKey::left, modifier::ctrl), 3); },
       "12 abc  45", 0, false, 0},
      {"Ctrl+Right once",
       [](FakeTerminal& t) { t.type("12 abc  45").press(PcKey::home).key(ctrl_letter('f')); }, "12 abc  45",
       3, false, 0},
      {"Ctrl+Right twice",
       [](FakeTerminal& t) {
         // The words of "12 abc  45" begin at 0, 3 and 8. Ctrl+Right goes from 0 to 3 and then to
         // 8, over both blanks at once; Ctrl+Left takes the same stops backwards from 10.
         repeat(t.type("12 abc  45").press(PcKey::home), named_key(PcKey::right, modifier::ctrl), 2);
       },
       "12 abc  45", 8, false, 0},
      {"Ctrl+Right three times",
       [](FakeTerminal& t) {
         // No word begins after 8, so the third press goes to the end of the line at 10.
         repeat(t.type("12 abc  45").press(PcKey::home), named_key(PcKey::right, modifier::ctrl), 3);
       },
       "12 abc  45", 10, false, 0},
      {"Home and End",
       [](FakeTerminal& t) { t.type("123").key(ctrl_letter('k')).press(PcKey::end).press(PcKey::left); },
       "123", 2, false, 0},
      {"Ctrl+End",
       [](FakeTerminal& t) {
         // Two steps right of Home is index 2. Ctrl+End cuts 345 from there on and leaves the
         // position where it was, now the end of the line.
         t.type("12345")
             .press(PcKey::home)
             .press(PcKey::right)
             .press(PcKey::right)
             .press(PcKey::end, modifier::ctrl);
       },
       "12", 2, false, 0},
      {"Ctrl+E",
       [](FakeTerminal& t) { repeat(t.type("12345"), named_key(PcKey::left), 3).key(ctrl_letter('e')); },
       "12", 2, false, 0},
      {"Del",
       [](FakeTerminal& t) {
         // The first Del takes the 1 and stays at 0. The second is pressed at the end, where
         // nothing is left to delete: the text stays and no bell sounds.
         t.type("123").press(PcKey::home).press(PcKey::del).press(PcKey::end).press(PcKey::del);
       },
       "23", 2, false, 0},
      {"Esc", [](FakeTerminal& t) { t.type("123").press(PcKey::left).press(PcKey::escape); }, "", 0, false,
       0},
      {"Up only rings", [](FakeTerminal& t) { t.type("12").press(PcKey::up); }, "12", 2, false, 1},
      {"F1 does nothing", [](FakeTerminal& t) { t.type("12").press(PcKey::f1); }, "12", 2, false, 0},
      {"Alt+Enter is dropped", [](FakeTerminal& t) { t.type("12").press(PcKey::enter, modifier::alt); }, "12",
       2, false, 0},
      {"control characters typed as text",
       [](FakeTerminal& t) { t.key(ctrl_letter('a')).key(char_key(127)).type("\x84"); }, "\x01\x7f\x84", 3,
       false, 0},
  };
  // The cell check spans 320 cells, four full rows. The longest expected text has 255 characters,
  // so the subtraction that sizes the blanks cannot wrap below zero.
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Edited edited = edit(c.script);
    EXPECT_EQ(edited.text, c.text);
    // The position is read from the display cursor, so this also checks that the cursor was placed
    // for the wait and not just that the editor counted correctly.
    EXPECT_EQ(shown_index(edited.frame), c.index);
    EXPECT_TRUE(edited.frame.display.visible);
    EXPECT_EQ(edited.frame.display.shape, c.insert ? CursorShape::half_block : CursorShape::underline);
    EXPECT_EQ(edited.bells, c.bells);
    // The cells of the line hold the text and nothing after it.
    EXPECT_EQ(cells_from(edited.frame, start_row, 1, 320), c.text + std::string(320 - c.text.size(), ' '));
  }
}

// Presses one key while insert mode is on and reads the mode from the cursor shape. Keys that move
// the cursor, Ctrl+End, Esc, Ctrl+J and a second Ins end the mode; keys that change text near the
// cursor, and the ones that leave the line alone, keep it.
TEST(LineEditor, WhichKeysLeaveInsertMode) {
  struct ModeCase {
    const char* name;
    KeyEvent key;
    bool insert_after;
  };
  const ModeCase cases[] = {
      {"Ctrl+J", ctrl_letter('j'), false},
      {"Left", named_key(PcKey::left), false},
      {"Right", named_key(PcKey::right), false},
      {"Home", named_key(PcKey::home), false},
      {"End", named_key(PcKey::end), false},
      {"Ctrl+Left", named_key(PcKey::left, modifier::ctrl), false},
      {"Ctrl+Right", named_key(PcKey::right, modifier::ctrl), false},
      {"Ctrl+End", named_key(PcKey::end, modifier::ctrl), false},
      {"Esc", named_key(PcKey::escape), false},
      {"Ins again", named_key(PcKey::insert), false},
      {"a character", char_key('a'), true},
      {"Backspace", named_key(PcKey::backspace), true},
      {"Del", named_key(PcKey::del), true},
      {"Tab", named_key(PcKey::tab), true},
      {"Ctrl+T", ctrl_letter('t'), true},
      {"F1", named_key(PcKey::f1), true},
      {"Up", named_key(PcKey::up), true},
      {"keypad 5", named_key(PcKey::keypad_5), true},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(c.name);
    FakeTerminal terminal;
    // Left has to come before Ins because it would end insert mode. It also puts the position
    // between 1 and 2, so that Del, Backspace and the moves have something to act on.
    terminal.type("12").press(PcKey::left).press(PcKey::insert).key(c.key).idle().press(PcKey::enter);
    Console console(terminal);
    console.locate(start_row, 1);
    console.edit_line();
    EXPECT_EQ(terminal.last_frame().display.shape,
              c.insert_after ? CursorShape::half_block : CursorShape::underline);
  }
}

TEST(LineEditor, TheLineBeginsAtTheCursorInTheCurrentColours) {
  FakeTerminal terminal;
  terminal.type("98.6").idle().press(PcKey::enter);
  Console console(terminal);
  // Foreground 14 on background 1 makes the attribute 1 * 16 + 14 = 0x1E, which the typed cells
  // must carry.
  console.set_color(14, 1);
  console.locate(10, 53);
  EXPECT_EQ(console.edit_line(), "98.6");
  const TextScreen& frame = terminal.last_frame();
  EXPECT_EQ(row_text(frame, 10, 53, 5), "98.6 ");
  EXPECT_EQ(row_attributes(frame, 10, 53, 4), std::vector<Attribute>(4, 0x1E));
  // The line begins in column 53 and four characters were typed, so the cursor stands in column
  // 57.
  EXPECT_EQ(frame.display, (DisplayCursor{10, 57, true, CursorShape::underline}));
  // The display cursor shows only while the editor waits; after Enter the cursor stays where the
  // edit position was.
  EXPECT_FALSE(console.screen().display.visible);
  EXPECT_EQ(console.screen().cursor_row, 10);
  EXPECT_EQ(console.screen().cursor_column, 57);
}

// Writing into column 80 does not wrap at once: the cursor rests at column 81 until something more
// is written. The editor must take that as row 6, column 1 and leave the prompt on row 5 alone.
TEST(LineEditor, APromptEndingInColumn80StartsTheLineOnTheNextRow) {
  FakeTerminal terminal;
  // The first pause gets 12 drawn and the second gets the erased line presented, so the last frame
  // shows what Esc left on row 6.
  terminal.type("12").idle().press(PcKey::escape).idle().press(PcKey::enter);
  Console console(terminal);
  console.locate(5, 71);
  for (const char c : std::string_view("0123456789")) console.write_char(static_cast<std::uint8_t>(c));
  // The precondition of the test. Were the cursor already on row 6 here, the checks below would
  // pass without touching the case, so the test stops.
  ASSERT_EQ(console.screen().cursor_column, 81);
  console.edit_line();
  const TextScreen& frame = terminal.last_frame();
  EXPECT_EQ(row_text(frame, 5, 71, 10), "0123456789");
  EXPECT_EQ(trimmed_row(frame, 6), "");  // Esc took the line away again
  EXPECT_EQ(frame.display.row, 6);
  EXPECT_EQ(frame.display.column, 1);
}

// Edits a line that spans two rows: from column 41, 40 cells lie on row 10 and the rest on row 11,
// so a change at index 45 must redraw the tail on the second row.
TEST(LineEditor, ALongLineEditedInItsMiddle) {
  std::string text;
  // The letters run through the alphabet, so a cell that is off by one place shows up as a wrong
  // letter.
  for (int i = 0; i < 100; ++i) text.push_back(static_cast<char>('a' + i % 26));
  FakeTerminal terminal;
  terminal.type(text).press(PcKey::home);
  repeat(terminal, named_key(PcKey::right), 45).press(PcKey::del).press(PcKey::insert).type("XY").idle();
  Console console(terminal);
  console.locate(10, 41);
  // There is no Enter in the script. The exception comes out of the wait after the last key and
  // leaves the frame with the cursor still showing.
  EXPECT_THROW(console.edit_line(), ScriptExhausted);

  std::string edited = text;
  // Does to a plain string what the keys do to the line: 45 steps from Home, one Del, then X and Y
  // inserted. The result has 101 characters, so 102 cells take in the blank after it.
  edited.erase(45, 1);
  edited.insert(45, "XY");
  const TextScreen& frame = terminal.last_frame();
  EXPECT_EQ(cells_from(frame, 10, 41, 102), edited + " ");
  EXPECT_EQ(frame.display.row, 11);  // index 47: 40 cells on row 10, then column 8 of row 11
  EXPECT_EQ(frame.display.column, 8);
  EXPECT_EQ(frame.display.shape, CursorShape::half_block);
}

// A line that gets shorter must blank the cells it gave up, on the second row too, and touch no
// others. Ctrl+End at index 1 drops 99 cells and Esc the last one.
TEST(LineEditor, ShorterLinesLoseTheirCellsAcrossRows) {
  FakeTerminal terminal;
  terminal.type(std::string(100, '7'))
      .press(PcKey::home)
      .press(PcKey::right)
      .press(PcKey::end, modifier::ctrl)
      .idle();
  terminal.press(PcKey::escape).idle();
  Console console(terminal);
  TextScreen& screen = console.screen();
  // Dots tell cells the editor never wrote from cells it blanked. After the edit 100 blanks must
  // stand from column 41 on, with the next dot and the 40 dots before the line intact.
  fill_screen(screen, Cell{'.', 7});
  console.locate(10, 41);
  EXPECT_THROW(console.edit_line(), ScriptExhausted);
  const TextScreen& frame = terminal.last_frame();
  EXPECT_EQ(cells_from(frame, 10, 41, 101), std::string(100, ' ') + ".");
  EXPECT_EQ(row_text(frame, 10, 1, 40), std::string(40, '.'));
  EXPECT_EQ(frame.display.row, 10);
  EXPECT_EQ(frame.display.column, 41);
}

TEST(LineEditor, TheCursorNeverShowsOnAFullRow) {
  // Index 80 of a line from column 1 is column 81 of its first row: the cursor shows at column 1
  // of the next row, and stepping back goes to column 80 of the row above.
  FakeTerminal terminal;
  terminal.type(std::string(80, 'z')).idle();
  // Left goes from 80 to 79, back onto row 10, so that the following Right has to cross the row
  // edge again, this time without a character being typed.
  terminal.press(PcKey::left).idle();
  terminal.press(PcKey::right).idle();
  Console console(terminal);
  fill_screen(console.screen(), Cell{'.', 7});
  console.locate(start_row, 1);
  EXPECT_THROW(console.edit_line(), ScriptExhausted);
  const TextScreen& frame = terminal.last_frame();
  EXPECT_EQ(frame.display.row, 11);
  EXPECT_EQ(frame.display.column, 1);
  EXPECT_EQ(row_text(frame, 11, 1, 2), " .");  // the blank of the end of the line
  // One frame for each of the three pauses: moving over the row edge must not present the screen
  // an extra time.
  EXPECT_EQ(terminal.frames(), 3);
}

// A line of 80 that fills row 24 needs a place for its cursor after the last cell, so the screen
// moves up one row: the text goes from row 24 to 23 and "second row" from 2 to 1. Home then has to
// find the start of the line on row 23, and the screen does not move back.
TEST(LineEditor, AtTheBottomTheFullRowScrollsAndSteppingBackDoesNot) {
  FakeTerminal terminal;
  terminal.type(std::string(80, 'z')).idle();
  terminal.press(PcKey::home).idle();
  Console console(terminal);
  console.locate(2, 1);
  console.print_text("second row", false);
  console.locate(24, 1);
  EXPECT_THROW(console.edit_line(), ScriptExhausted);
  const TextScreen& frame = terminal.last_frame();
  EXPECT_EQ(trimmed_row(frame, 1), "second row");
  EXPECT_EQ(row_text(frame, 23, 1), std::string(80, 'z'));
  EXPECT_EQ(trimmed_row(frame, 24), "");
  EXPECT_EQ(frame.display.row, 23);
  EXPECT_EQ(frame.display.column, 1);
}

// The line covers two rows while the edit position is at its start. Enter must neither redraw
// cells nor move the cursor to the end, so the cells equal those of the last frame.
TEST(LineEditor, EnterLeavesTheCursorAtTheEditPosition) {
  FakeTerminal terminal;
  terminal.type(std::string(100, 'q')).press(PcKey::home).idle().press(PcKey::enter);
  Console console(terminal);
  console.locate(10, 41);
  EXPECT_EQ(console.edit_line(), std::string(100, 'q'));
  const TextScreen& screen = console.screen();
  EXPECT_EQ(screen.cells, terminal.last_frame().cells);
  EXPECT_EQ(screen.cursor_row, 10);
  EXPECT_EQ(screen.cursor_column, 41);
}

TEST(LineEditor, CtrlTSwitchesTheKeyLegend) {
  FakeTerminal terminal;
  // The pause between the two presses gets the legend drawn, so the second press has to clear row
  // 25 and not merely cancel a change nobody saw.
  terminal.type("1").key(ctrl_letter('t')).idle();
  terminal.key(ctrl_letter('t')).idle();
  Console console(terminal);
  console.locate(start_row, 1);
  EXPECT_THROW(console.edit_line(), ScriptExhausted);
  EXPECT_EQ(trimmed_row(terminal.last_frame(), 25), "");
  EXPECT_FALSE(console.screen().key_legend);

  FakeTerminal once;
  once.type("1").key(ctrl_letter('t')).idle().press(PcKey::enter);
  Console shown(once);
  shown.locate(start_row, 1);
  EXPECT_EQ(shown.edit_line(), "1");
  // Ten fields of eight cells fill the row of 80.
  EXPECT_EQ(row_text(once.last_frame(), 25),
            "1       2       3       4       5       6       7       8       9       10      ");
  EXPECT_EQ(once.last_frame().display.column, 2);  // the cursor and the line stay as they were
  EXPECT_TRUE(shown.screen().key_legend);          // and the legend outlives the line
}

TEST(LineEditor, APasteGoesInAsGroupsOfSixteen) {
  FakeTerminal terminal;
  Console console(terminal);
  console.locate(start_row, 1);
  // Built directly on the console and fed through apply_edit_action, so that the waiting group can
  // be looked at between characters, which edit_line does not allow.
  LineEditor editor(console, Where::current());
  const std::string paste = "1234567890123456789012345678901234567890";
  std::vector<std::size_t> lengths;
  for (const char c : paste) {
    apply_edit_action(editor, EditAction::ordinary, static_cast<std::uint8_t>(c));
    // The length counts the characters that are in the line, not those that still wait in
    // type_ahead.
    lengths.push_back(editor.line.length());
  }
  EXPECT_EQ(lengths[15], 0u);   // sixteen characters wait
  EXPECT_EQ(lengths[16], 16u);  // the seventeenth puts them in
  EXPECT_EQ(lengths[32], 32u);
  EXPECT_EQ(lengths[39], 32u);
  // 40 characters are two groups of 16 and a rest of 8, which begins with the 33rd character, a 3.
  EXPECT_EQ(editor.line.type_ahead, "34567890");
  // The rest is below sixteen, so no further character forces it in; it takes this call, or a wait
  // or another key in edit_line.
  put_type_ahead_in(editor);
  EXPECT_EQ(editor.line.text, paste);
  EXPECT_EQ(row_text(console.screen(), start_row, 1, 41), paste + " ");

  // Through the keyboard the burst is drawn once, at the next wait.
  FakeTerminal keys;
  keys.idle().type(paste).idle().press(PcKey::enter);
  Console typed(keys);
  typed.locate(start_row, 1);
  EXPECT_EQ(typed.edit_line(), paste);
  // The first pause presents the empty line and the second the pasted one. Groups that go in
  // between do not present a frame.
  EXPECT_EQ(keys.frames(), 2);
  EXPECT_EQ(row_text(keys.last_frame(), start_row, 1, 40), paste);
}

TEST(LineEditor, AGroupGoesInBeforeAnyOtherKey) {
  FakeTerminal terminal;
  // No pause stands between these keys, so ab still waits when Left arrives. If insert mode were
  // still on for c, the result would be acb.
  terminal.press(PcKey::insert).type("ab").press(PcKey::left).type("c").idle().press(PcKey::enter);
  Console console(terminal);
  console.locate(start_row, 1);
  // ab goes in in insert mode before Left leaves it; c then overwrites b.
  EXPECT_EQ(console.edit_line(), "ac");
}

// A break check that counts its calls and raises the break at the call given.
class ScriptedBreakCheck final : public BreakCheck {
 public:
  // Calls are counted from 1, so the default of 0 never matches and the check only counts.
  explicit ScriptedBreakCheck(int break_at = 0) : break_at_(break_at) {}
  void check_break() override {
    // The count goes up before the throw, so the call that raises the break is included in it.
    if (++calls == break_at_) throw UserBreak{};
  }
  int calls = 0;

 private:
  int break_at_;
};

TEST(LineEditor, TheBreakCheckRunsOnlyWhileTheEditorWaits) {
  FakeTerminal burst;
  // Enter is there from the start and the script has no pause, so the editor finds its keys
  // without waiting: no check and no frame.
  burst.type("12").press(PcKey::enter);
  Console typed_ahead(burst);
  ScriptedBreakCheck unused;
  typed_ahead.set_break_check(&unused);
  EXPECT_EQ(typed_ahead.edit_line(), "12");
  EXPECT_EQ(unused.calls, 0);
  EXPECT_EQ(burst.frames(), 0);

  // The wait runs the check before it sleeps and again after each event that brings no key: here
  // two releases, which come apart.
  FakeTerminal terminal;
  terminal.type("12").press(PcKey::left).press(PcKey::insert).idle();
  terminal.key(release_of(char_key('2'))).idle().key(release_of(named_key(PcKey::insert)));
  Console console(terminal);
  // The first call comes before the sleep and the other two after the releases, so the third meets
  // the last event of the script. One call fewer would end in ScriptExhausted instead of
  // UserBreak.
  ScriptedBreakCheck breaking(3);
  console.set_break_check(&breaking);
  console.locate(start_row, 1);
  EXPECT_THROW(console.edit_line(), UserBreak);
  EXPECT_EQ(breaking.calls, 3);
  // The break found the editor waiting: the display cursor shows at the edit position.
  const DisplayCursor& display = console.screen().display;
  EXPECT_EQ(display, (DisplayCursor{start_row, 2, true, CursorShape::half_block}));
}

TEST(LineEditor, TheBellSoundsAfterTheTextTypedBeforeIt) {
  FakeTerminal terminal;
  // The characters and Up come in one burst, so nothing would be presented before the pause if the
  // bell did not ask for it.
  terminal.type("12").press(PcKey::up).idle().press(PcKey::enter);
  Console console(terminal);
  console.locate(start_row, 1);
  EXPECT_EQ(console.edit_line(), "12");
  EXPECT_EQ(terminal.bells(), 1);
  EXPECT_EQ(terminal.frames_at_last_bell(), 1);  // the first frame, presented for the bell
  EXPECT_EQ(row_text(terminal.last_frame(), start_row, 1, 3), "12 ");
}

// A break first moves to the end of the line, so that later output does not run into the typed
// text. Home puts the position at 0 beforehand; the end of 12 is column 3, for the console's own
// cursor as well as for the display.
TEST(LineEditor, CtrlCAndCtrlBreakGoToTheEndOfTheLineAndBreak) {
  const std::pair<const char*, KeyEvent> breaks[] = {
      {"Ctrl+C", ctrl_letter('c')},
      {"Ctrl+Break that no hook took", ctrl_break()},
  };
  for (const auto& [name, key] : breaks) {
    SCOPED_TRACE(name);
    FakeTerminal terminal;
    terminal.type("12").press(PcKey::home).press(PcKey::insert).idle().key(key);
    Console console(terminal);
    console.locate(start_row, 1);
    EXPECT_THROW(console.edit_line(), UserBreak);
    const TextScreen& screen = console.screen();
    EXPECT_EQ(row_text(screen, start_row, 1, 3), "12 ");
    EXPECT_EQ(screen.display.row, start_row);
    EXPECT_EQ(screen.display.column, 3);
    EXPECT_EQ(screen.cursor_column, 3);
  }
}

TEST(LineEditor, RedirectedInputIsReadAsBytes) {
  FakeTerminal terminal;
  // The literals are split because a hex escape takes in the digits that follow: "\x1b34" would be
  // one escape and not Esc, 3 and 4.
  StringSource input(
      "1\n2\x1b"
      "34\x02");
  // The pause makes the source wait in the middle of the line. When it goes on, 5 overwrites the 3
  // at index 0, Ctrl+N goes to the end and 6 is added, which gives 546.
  input.idle().add(
      "5\x0e"
      "6\r"
      "left over");
  Console console(terminal);
  console.redirect_input(&input);
  ScriptedBreakCheck check;
  console.set_break_check(&check);
  console.locate(start_row, 1);
  // 10 is ignored, 27 erases, Ctrl+B goes to the start of 34, Ctrl+N to the end, 13 accepts.
  EXPECT_EQ(console.edit_line(), "546");
  // Reading stops at the carriage return: the nine bytes of "left over" stay in the source for the
  // next read.
  EXPECT_EQ(input.left(), 9u);
  EXPECT_EQ(check.calls, 0);
  EXPECT_EQ(row_text(console.screen(), start_row, 1, 4), "546 ");
  // Only the read that waits for the input presents the screen, as it stood then.
  EXPECT_EQ(terminal.frames(), 1);
  EXPECT_EQ(row_text(terminal.last_frame(), start_row, 1, 3), "34 ");
  EXPECT_EQ(terminal.last_frame().cursor_column, 1);

  // A line longer than two groups of sixteen must come back whole from a redirected input too. The
  // second source takes the place of the first, whose unread bytes do not show up here.
  StringSource long_line(std::string(40, '9') + "\r");
  console.redirect_input(&long_line);
  console.locate(start_row + 1, 1);
  EXPECT_EQ(console.edit_line(), std::string(40, '9'));

  // Byte 3 breaks just as Ctrl+C does at the keyboard.
  StringSource breaking("12\x03");
  console.redirect_input(&breaking);
  EXPECT_THROW(console.edit_line(), UserBreak);
}

TEST(LineEditor, TheEndOfRedirectedInputMovesToTheEndAndRaises62) {
  FakeTerminal terminal;
  StringSource input("12\x0b");  // 12, then Ctrl+K (Home)
  Console console(terminal);
  console.redirect_input(&input);
  console.locate(start_row, 1);
  // Passed to edit_line so that the address in the error can be compared with a known place in the
  // code.
  const Where here = Where::current();
  try {
    console.edit_line(here);
    // Without this line the test would pass if nothing were thrown.
    ADD_FAILURE() << "no error";
  } catch (const RunError& e) {
    EXPECT_EQ(e.number(), error::input_past_end);
    EXPECT_EQ(e.address(), code_address_of(here));
  }
  EXPECT_EQ(row_text(console.screen(), start_row, 1, 3), "12 ");
  EXPECT_EQ(console.screen().display.row, start_row);
  EXPECT_EQ(console.screen().display.column, 3);
}

// While a line is edited its drawing goes to the screen alone. The accepted text is sent out once,
// after Enter, so corrections such as the 3 replaced by 2 never show up in the printer or the
// redirected output.
TEST(LineEditor, OnlyTheAcceptedLineReachesThePrinterAndARedirectedOutput) {
  FakeTerminal terminal;
  // The first pause gets 13 onto the screen before it is corrected, which would reveal an echo
  // that follows the drawing. Left before Enter puts the edit position at column 2, where the
  // cursor must return after the text was sent.
  terminal.type("13").idle().press(PcKey::backspace).type("2").idle().press(PcKey::left).press(PcKey::enter);
  StringSink printer;
  Console console(terminal);
  console.set_printer(&printer);
  console.screen().printer_echo = true;
  console.locate(start_row, 1);
  EXPECT_EQ(console.edit_line(), "12");
  EXPECT_EQ(printer.bytes, "12");
  EXPECT_EQ(row_text(console.screen(), start_row, 1, 3), "12 ");
  EXPECT_EQ(console.screen().cursor_column, 2);  // back at the edit position

  FakeTerminal keys;
  keys.type("7").idle().press(PcKey::escape).type("42").press(PcKey::enter);
  StringSink output;
  Console redirected(keys);
  redirected.redirect_output(&output);
  EXPECT_EQ(redirected.edit_line(), "42");
  EXPECT_EQ(output.bytes, "42");

  FakeTerminal failing_keys;
  failing_keys.type("5").press(PcKey::enter);
  // A sink set up to fail with this error. It is met when the accepted line goes to the printer,
  // and must come out of edit_line as a RunError with the same number.
  StringSink failing = StringSink::failing(error::device_io_error);
  Console failing_printer(failing_keys);
  failing_printer.set_printer(&failing);
  failing_printer.screen().printer_echo = true;
  try {
    failing_printer.edit_line();
    ADD_FAILURE() << "no error";
  } catch (const RunError& e) {
    EXPECT_EQ(e.number(), error::device_io_error);
  }
}

}  // namespace
}  // namespace tivora
