/*
 * Checks Console::input_line, which writes a prompt, reads a line with the line editor, splits it
 * at commas and stores one number per target. A line that does not convert, or has the wrong
 * number of fields, brings "Redo from start" and the prompt again, until a line is valid or a
 * break or an error ends the call. Scripts that run dry stop the loop at the repeated prompt
 * through ScriptExhausted, so that the screen can be looked at there. The same dialogue is also
 * compared byte for byte as redirected output and as printer echo.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "common/run_error.hpp"
#include "console/console.hpp"
#include "support/fake_terminal.hpp"
#include "support/screen_text.hpp"
#include "support/string_streams.hpp"

namespace tivora {
namespace {

constexpr std::string_view fahrenheit_prompt = "Enter a Fahrenheit temperature ";

// Wraps one variable as the list of targets that input_line expects. The array holds its address,
// so the number is written straight into the caller's variable. Flags of 0 give both the question
// mark and the line end.
void read_one(Console& console, std::string_view prompt, double& target, std::uint8_t flags = 0) {
  const std::array<double*, 1> targets{&target};
  console.input_line(prompt, flags, targets);
}

TEST(InputLine, ThePromptTheQuestionMarkAndTheLineEnd) {
  FakeTerminal terminal;
  terminal.type("98.6").idle().press(PcKey::enter);
  Console console(terminal);
  console.clear_screen();
  console.locate(10, 20);
  // A start value that no case types in, so that a target left unwritten is noticed.
  double fahrenheit = -1;
  read_one(console, fahrenheit_prompt, fahrenheit);
  EXPECT_EQ(fahrenheit, 98.6);
  const TextScreen& screen = console.screen();
  EXPECT_EQ(row_text(screen, 10, 20, 31), fahrenheit_prompt);
  // The prompt has 31 characters and ends in column 50. The question mark and its blank take 51
  // and 52, the line begins in 53, and four typed characters bring the cursor to 57.
  EXPECT_EQ(row_text(screen, 10, 51, 2), "? ");
  EXPECT_EQ(row_text(terminal.last_frame(), 10, 53, 5), "98.6 ");
  EXPECT_EQ(terminal.last_frame().display.column, 57);
  EXPECT_EQ(screen.cursor_row, 11);
  EXPECT_EQ(screen.cursor_column, 1);
  EXPECT_FALSE(screen.display.visible);
}

struct RedoCase {
  const char* line;
  std::string_view message;  // empty: none, only "Redo from start"
};

// Two of the cases fail by number of fields: "1,2" has two for one target, and the comma in "12,"
// opens a second, empty one. 1e400 is beyond the range of a double, which gets its own message
// before the request to start again.
TEST(InputLine, ALineThatDoesNotConvertIsAskedForAgain) {
  const RedoCase cases[] = {
      {"abc", ""},
      {"12x", ""},
      {"1 + 2", ""},
      {"1,2", ""},
      {"12,", ""},
      {"1e400", "Overflow"},
      {"2.5%", "Type mismatch"},
  };
  for (const RedoCase& c : cases) {
    SCOPED_TRACE(c.line);
    FakeTerminal terminal;
    // The pause after Enter lets the editor wait at the second prompt, whose frame is the one
    // examined.
    terminal.type(c.line).press(PcKey::enter).idle();
    Console console(terminal);
    // The dots show which rows were written to and which were merely passed over.
    fill_screen(console.screen(), Cell{'.', 7});
    console.locate(10, 20);
    double fahrenheit = -1;
    EXPECT_THROW(read_one(console, fahrenheit_prompt, fahrenheit), ScriptExhausted);
    EXPECT_EQ(fahrenheit, -1);  // the target keeps its value until a line is valid

    const TextScreen& frame = terminal.last_frame();  // waiting at the repeated prompt
    // The line stood on row 10 and row 11 stays untouched. Row 12 takes the message if there is
    // one, which moves the request to row 13.
    const int redo_row = c.message.empty() ? 12 : 13;
    EXPECT_EQ(row_text(frame, 11, 1), std::string(80, '.'));
    if (!c.message.empty()) {
      EXPECT_EQ(row_text(frame, 12, 1), std::string(c.message) + std::string(80 - c.message.size(), '.'));
    }
    EXPECT_EQ(row_text(frame, redo_row, 1, 16), "Redo from start.");
    // The repeated prompt begins in column 1 and not in column 20 again: 31 characters and "? "
    // take 33 cells, so the cursor waits on the dot in column 34.
    EXPECT_EQ(row_text(frame, redo_row + 1, 1, 34), std::string(fahrenheit_prompt) + "? .");
    EXPECT_EQ(frame.display.row, redo_row + 1);
    EXPECT_EQ(frame.display.column, 34);
  }
}

TEST(InputLine, AcceptedLines) {
  const std::pair<const char*, double> cases[] = {
      {" 12 ", 12}, {"", 0}, {"   ", 0}, {"-40", -40}, {"&H1F", 31}, {"12%", 12},
  };
  for (const auto& [line, value] : cases) {
    SCOPED_TRACE(line);
    FakeTerminal terminal;
    terminal.type(line).press(PcKey::enter);
    Console console(terminal);
    console.locate(10, 1);
    // With -1 as the start value, the 0 of an empty or blank line is seen to be stored and not
    // just left over.
    double target = -1;
    read_one(console, "N", target);
    EXPECT_EQ(target, value);
    // Row 11 is one line end after the first prompt; a rejected attempt would have ended further
    // down.
    EXPECT_EQ(console.screen().cursor_row, 11);
  }
}

TEST(InputLine, SeveralTargetsTakeTheFieldsInOrder) {
  FakeTerminal terminal;
  // With two targets, one field is too few, x does not convert, and three fields are too many.
  // Only the fourth line is stored.
  terminal.type("1").press(PcKey::enter).type("1,x").press(PcKey::enter).type("3, 4,5").press(PcKey::enter);
  terminal.type("6,7").press(PcKey::enter);
  Console console(terminal);
  console.locate(1, 1);
  double x = -1;
  double y = -2;
  const std::array<double*, 2> targets{&x, &y};
  console.input_line("Two", 0, targets);
  EXPECT_EQ(x, 6);
  EXPECT_EQ(y, 7);
  // A rejected attempt takes three rows: the prompt with the line, an empty row and the request.
  // Three of them fill rows 1 to 9, the valid line stands on 10, and its line end leads to 11.
  const char* const rows[] = {"Two? 1",      "", "Redo from start", "Two? 1,x", "", "Redo from start",
                              "Two? 3, 4,5", "", "Redo from start", "Two? 6,7", ""};
  for (int row = 1; row <= 11; ++row) EXPECT_EQ(trimmed_row(console.screen(), row), rows[row - 1]) << row;
}

TEST(InputLine, TheFlags) {
  FakeTerminal terminal;
  terminal.type("5").press(PcKey::enter).type("6").press(PcKey::enter);
  Console console(terminal);
  console.locate(3, 1);
  double target = 0;
  // With both flags the cursor stays right behind the 5, in column 4, and that is where the prompt
  // of the next call begins.
  read_one(console, "A:", target, input_flags::no_question_mark | input_flags::no_line_end);
  EXPECT_EQ(trimmed_row(console.screen(), 3), "A:5");
  EXPECT_EQ(console.screen().cursor_row, 3);
  EXPECT_EQ(console.screen().cursor_column, 4);
  read_one(console, "B", target, input_flags::no_line_end | 0xF0);  // the other bits mean nothing
  EXPECT_EQ(trimmed_row(console.screen(), 3), "A:5B? 6");
  EXPECT_EQ(target, 6);
}

TEST(InputLine, TheLineEndFollowsTheRowOfTheEditPosition) {
  FakeTerminal terminal;
  // The line runs from column 4 of row 10 into row 11. Home brings the edit position back to row
  // 10 before Enter, and the line end counts from there and not from the last character.
  terminal.type(std::string(100, '1')).press(PcKey::home).press(PcKey::enter);
  Console console(terminal);
  console.locate(10, 1);
  double target = 0;
  read_one(console, "N", target);
  EXPECT_EQ(target, 1.111111111111111e99);
  // The cursor stood on row 10: the next output starts on row 11, which the line itself fills.
  EXPECT_EQ(console.screen().cursor_row, 11);
  EXPECT_EQ(console.screen().cursor_column, 1);
}

TEST(InputLine, RepeatedAttemptsMoveUpTheScreen) {
  FakeTerminal terminal;
  terminal.type("abc").press(PcKey::enter).idle();
  Console console(terminal);
  console.locate(24, 1);
  double target = 0;
  EXPECT_THROW(read_one(console, "N", target), ScriptExhausted);
  const TextScreen& frame = terminal.last_frame();
  // Three line ends follow the first attempt: behind the line, for the empty row and behind the
  // request. On row 24 each one scrolls, so the attempt ends up on row 21.
  EXPECT_EQ(trimmed_row(frame, 21), "N? abc");
  EXPECT_EQ(trimmed_row(frame, 22), "");
  EXPECT_EQ(trimmed_row(frame, 23), "Redo from start");
  EXPECT_EQ(trimmed_row(frame, 24), "N?");
}

TEST(InputLine, TheTranscriptOfARedirectedOutputAndOfThePrinter) {
  // The accepted form of each line appears, without the keys that corrected it: 13, Backspace and
  // 2 leave just 12.
  const char* const expected =
      "N? abc\r\n\r\nRedo from start\r\nN? 1e400\r\n\r\nOverflow\r\nRedo from start\r\nN? 12\r\n";
  {
    FakeTerminal terminal;
    terminal.type("abc").press(PcKey::enter).type("1e400").press(PcKey::enter).type("13");
    terminal.press(PcKey::backspace).type("2").press(PcKey::enter);
    StringSink output;
    Console console(terminal);
    console.redirect_output(&output);
    double target = 0;
    read_one(console, "N", target);
    EXPECT_EQ(output.bytes, expected);
    EXPECT_EQ(target, 12);
  }
  {
    // The same dialogue as bytes, with no key on the terminal: \r accepts a line and \b is the
    // Backspace. The transcript must not depend on where the input comes from.
    StringSource input("abc\r1e400\r13\b2\r");
    StringSink output;
    FakeTerminal terminal;
    Console console(terminal);
    console.redirect_input(&input);
    console.redirect_output(&output);
    double target = 0;
    read_one(console, "N", target);
    EXPECT_EQ(output.bytes, expected);
  }
  {
    FakeTerminal terminal;
    terminal.type("abc").press(PcKey::enter).type("1e400").press(PcKey::enter).type("12").press(PcKey::enter);
    StringSink printer;
    Console console(terminal);
    console.set_printer(&printer);
    console.screen().printer_echo = true;
    console.locate(1, 1);
    double target = 0;
    read_one(console, "N", target);
    EXPECT_EQ(printer.bytes, expected);
  }
}

TEST(InputLine, TheWaysOutWithoutAValidLine) {
  {
    FakeTerminal terminal;
    terminal.type("12").press(PcKey::home).key(ctrl_letter('c'));
    Console console(terminal);
    console.locate(5, 1);
    double target = 7;
    EXPECT_THROW(read_one(console, "N", target), UserBreak);
    EXPECT_EQ(target, 7);
    EXPECT_EQ(console.screen().display.row, 5);
    // "N? " takes columns 1 to 3, so the typed 12 ends in column 5. The break moved there from
    // Home.
    EXPECT_EQ(console.screen().display.column, 6);  // right after the typed 12
  }
  {
    // The first line is rejected and the second has no carriage return, so the input ends inside
    // the repeated attempt. The 12 read so far must not reach the target.
    StringSource input("abc\r12");
    FakeTerminal terminal;
    Console console(terminal);
    console.redirect_input(&input);
    double target = 7;
    const std::array<double*, 1> targets{&target};
    const Where here = Where::current();
    try {
      console.input_line("N", 0, targets, here);
      ADD_FAILURE() << "no error";
    } catch (const RunError& e) {
      EXPECT_EQ(e.number(), error::input_past_end);
      // The error carries the place of the call to input_line, even though it arises while a line
      // is being read for it.
      EXPECT_EQ(e.address(), code_address_of(here));
    }
    EXPECT_EQ(target, 7);
  }
}

TEST(InputLine, MissingTargetsAreAnIllegalFunctionCall) {
  FakeTerminal terminal;
  Console console(terminal);
  double x = 0;
  const std::array<double*, 2> with_null{&x, nullptr};
  // An empty list and a list with a null behind a valid pointer are both refused before the prompt
  // is written, so the screen stays as it was.
  for (std::span<double* const> targets : {std::span<double* const>(), std::span<double* const>(with_null)}) {
    try {
      console.input_line("N", 0, targets);
      ADD_FAILURE() << "no error";
    } catch (const RunError& e) {
      EXPECT_EQ(e.number(), error::illegal_function_call);
    }
  }
  EXPECT_EQ(terminal.keys_left(), 0u);
  EXPECT_EQ(trimmed_row(console.screen(), 1), "");  // nothing was written
}

}  // namespace
}  // namespace tivora
