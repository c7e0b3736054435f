// The seven exercises run by the built program: with both standard streams redirected, checked
// byte for byte, and on a pseudo-terminal, where numbers are typed and edited with the keys of a
// real terminal.

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "pty_session.hpp"
#include "support/child_process.hpp"
#include "transcripts.hpp"

namespace tivora {
namespace {

using namespace std::chrono_literals;

// The exercises' prompts and questions, as the Tutor writes them.
const std::string fahrenheit = "Enter a Fahrenheit temperature ";
const std::string squared = "Enter the number you want Squared";
const std::string cubed = "Enter the number you want Cubed";
const std::string first_addend = " Enter the first number of your addition problem";
const std::string second_addend = "Enter the second number of your addition problem";
const std::string minuend = "   Enter the number you want to subtract from";
const std::string subtrahend = "Enter the you want to subtract from the above";
const std::string multiplicand = "      Enter the number you want to multiply";
const std::string multiplier = "Enter the number you want to multiply it by";
const std::string dividend = "    Enter the number you want to divide";
const std::string divisor = "Enter the number to divide the first by";

const std::string another_temperature = "Would you like to try another temperature? (Y/N) ";
const std::string another_square = "Would you like to Square another number (Y/N) ";
const std::string another_cube = "Would you like to Cube another number (Y/N) ";
const std::string another_addition = "Would you like to try another Addition problem (Y/N)";
const std::string another_subtraction = "Would you like to try another Subtraction problem (Y/N)";
const std::string another_product = "Would you like to Multiply another number (Y/N)";
const std::string another_quotient = "Would you like to Divide another number (Y/N)";

// A prompt answered with a line that converts: the line reaches the output once, at Enter.
std::string answered(const std::string& prompt, const std::string& line) {
  return prompt + "? " + line + "\r\n";
}

// A prompt answered with a line that does not convert, after the message of its conversion error
// when there is one; the prompt that follows starts a line of its own.
std::string rejected(const std::string& prompt, const std::string& line, const std::string& message = "") {
  std::string text = answered(prompt, line);
  if (!message.empty()) text += "\r\n" + message;
  return text + "\r\nRedo from start\r\n";
}

// The result line: its items with the blanks that the number items carry, then the line end.
std::string result(const std::string& items) { return items + "\r\n"; }

// A continuation question answered with `key`, echoed and ended.
std::string question(const std::string& text, char key) { return text + key + "\r\n"; }

TEST(RedirectedExercises, EachExerciseTwiceThenTheFarewell) {
  // Each row: the bytes typed, and what the output holds from the key before them up to the next
  // read. Every exercise runs twice (y, then n back to the menu).
  const struct {
    std::string_view typed;
    std::string output;
  } session[] = {
      {"a", menu_answered('a')},
      {"212\r", title_block() + answered(fahrenheit, "212") + result(" 212 F= 100 C") + "\r\n"},
      {"y", question(another_temperature, 'y')},
      {"-40\r", title_block() + answered(fahrenheit, "-40") + result("-40 F=-40 C") + "\r\n"},
      {"n", question(another_temperature, 'n')},

      {"b", menu_answered('b')},
      {"abc\r", title_block() + rejected(squared, "abc")},
      {"12\r", answered(squared, "12") + result("The Square of 12 = 144 ")},
      {"Y", question(another_square, 'Y') + "\r\n"},
      {"\r", title_block() + answered(squared, "") + result("The Square of 0 = 0 ")},
      {"N", question(another_square, 'N') + "\r\n"},

      {"c", menu_answered('c')},
      {"3\r", title_block() + answered(cubed, "3") + result("The Cube of 3 = 27 ")},
      {"y", question(another_cube, 'y')},
      {"1e400\r", title_block() + rejected(cubed, "1e400", "Overflow")},
      {"-2\r", answered(cubed, "-2") + result("The Cube of-2 =-8 ")},
      {"n", question(another_cube, 'n')},

      {"d", menu_answered('d')},
      {"2\r3\r", title_block() + answered(first_addend, "2") + answered(second_addend, "3") +
                     result("The sum of 2 + 3 = 5 ")},
      {"y", question(another_addition, 'y')},
      {"1.5\r2.5%\r",
       title_block() + answered(first_addend, "1.5") + rejected(second_addend, "2.5%", "Type mismatch")},
      {"2.5\r", answered(second_addend, "2.5") + result("The sum of 1.5 + 2.5 = 4 ")},
      {"n", question(another_addition, 'n')},

      {"e", menu_answered('e')},
      {"4\r10\r", title_block() + answered(minuend, "4") + answered(subtrahend, "10") +
                      result("The difference of 4 - 10 =-6 ")},
      {"y", question(another_subtraction, 'y')},
      {"10\r4\r", title_block() + answered(minuend, "10") + answered(subtrahend, "4") +
                      result("The difference of 10 - 4 = 6 ")},
      {"n", question(another_subtraction, 'n')},

      {"f", menu_answered('f')},
      {"6\r7\r", title_block() + answered(multiplicand, "6") + answered(multiplier, "7") +
                     result("The answer is 6 X 7 = 42 ")},
      {"y", question(another_product, 'y')},
      {"-3\r0.5\r", title_block() + answered(multiplicand, "-3") + answered(multiplier, "0.5") +
                        result("The answer is-3 X .5 =-1.5 ")},
      {"n", question(another_product, 'n')},

      {"g", menu_answered('g')},
      {"1\r4\r", title_block() + answered(dividend, "1") + answered(divisor, "4") +
                     result("The answer is 1 Divided by 4 = .25 ")},
      {"y", question(another_quotient, 'y')},
      {"1\r3\r", title_block() + answered(dividend, "1") + answered(divisor, "3") +
                     result("The answer is 1 Divided by 3 = .3333333333333333 ")},
      {"x", question(another_quotient, 'x')},  // neither Y nor N: asked again
      {"n", question(another_quotient, 'n')},

      {"h", menu_answered('h') + farewell()},
  };
  std::string typed;
  for (const auto& step : session) typed += step.typed;
  ASSERT_EQ(::access(built_program, X_OK), 0) << built_program << " is not built";
  const Finished finished = run_redirected(typed, true);
  ASSERT_TRUE(ended_with_status(finished, 0));
  // Step by step, so that a difference names the typing that led to it.
  std::size_t at = 0;
  for (const auto& step : session) {
    const std::string got = finished.output.substr(at, step.output.size());
    ASSERT_EQ(got, step.output) << "after typing \"" << step.typed << "\", from byte " << at;
    at += step.output.size();
  }
  EXPECT_EQ(finished.output.substr(at), "") << "nothing follows the farewell";
}

TEST(RedirectedExercises, EditingBytesActAsTheirKeysAndOnlyTheFinalLineIsWritten) {
  const struct {
    const char* what;
    std::string_view typed;  // into exercise B, then n and h
    std::string line;        // as the output shows it
    std::string result;
  } cases[] = {
      {"27 erases the line",
       "99\x1b"
       "7\r",
       "7", "The Square of 7 = 49 "},
      {"10 is ignored", "1\n2\r", "12", "The Square of 12 = 144 "},
      {"8 deletes the character before", "45\b6\r", "46", "The Square of 46 = 2116 "},
      {"9 types blanks to the next tab stop", "\t5\r", "        5", "The Square of 5 = 25 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Finished finished = run_redirected("b" + std::string(c.typed) + "nh", false);
    ASSERT_TRUE(ended_with_status(finished, 0));
    EXPECT_EQ(finished.output, menu_answered('b') + title_block() + answered(squared, c.line) +
                                   result(c.result) + question(another_square, 'n') + "\r\n" +
                                   menu_answered('h') + farewell());
  }
}

// The keys as an xterm sends them.
namespace xterm {
constexpr std::string_view left = "\x1b[D";
constexpr std::string_view right = "\x1b[C";
constexpr std::string_view home = "\x1b[H";
constexpr std::string_view end = "\x1b[F";
constexpr std::string_view del = "\x1b[3~";
constexpr std::string_view insert = "\x1b[2~";
constexpr std::string_view ctrl_left = "\x1b[1;5D";
constexpr std::string_view ctrl_right = "\x1b[1;5C";
constexpr std::string_view backspace = "\x7f";
constexpr std::string_view esc = "\x1b";  // alone, told from a sequence by the pause after it
}  // namespace xterm

std::string keys(std::initializer_list<std::string_view> parts) {
  std::string bytes;
  for (std::string_view part : parts) bytes += part;
  return bytes;
}

// `text` followed by blanks up to `width` cells.
std::string padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

const char* shape_name(VtCursorShape shape) {
  switch (shape) {
    case VtCursorShape::block: return "block";
    case VtCursorShape::underline: return "underline";
    case VtCursorShape::bar: return "bar";
  }
  return "?";
}

TEST(TerminalExercises, NumbersTypedAndEditedWithTheTerminalsKeys) {
  // In exercise D the first number is typed from row 8, column 60; the second is always 1, so
  // that the result line shows the edited number and its sum.
  const struct {
    const char* what;
    std::vector<std::string> bursts;  // typed with a pause longer than the Esc wait between them
    std::string line;                 // what the line shows before Enter
    int edit_position;                // where the cursor stands in it
    VtCursorShape shape;
    std::string result;
  } cases[] = {
      {"Home, Insert and a digit at the start",
       {keys({"12", xterm::home, xterm::insert, "3"})},
       "312",
       1,
       VtCursorShape::block,
       "The sum of 312 + 1 = 313 "},
      {"Right switches insert mode off; the digit overwrites",
       {keys({"12", xterm::home, xterm::insert, "3", xterm::right, "4"})},
       "314",
       3,
       VtCursorShape::underline,
       "The sum of 314 + 1 = 315 "},
      {"Left twice, then Delete",
       {keys({"1234", xterm::left, xterm::left, xterm::del})},
       "124",
       2,
       VtCursorShape::underline,
       "The sum of 124 + 1 = 125 "},
      {"Ctrl+Left to the word, Backspace over the blank",
       {keys({"5 6", xterm::ctrl_left, xterm::backspace})},
       "56",
       1,
       VtCursorShape::underline,
       "The sum of 56 + 1 = 57 "},
      {"Home, Ctrl+Right to the next word, Backspace",
       {keys({"1 2", xterm::home, xterm::ctrl_right, xterm::backspace})},
       "12",
       1,
       VtCursorShape::underline,
       "The sum of 12 + 1 = 13 "},
      {"Home, Right, then a digit over the second",
       {keys({"45", xterm::home, xterm::right, "9"})},
       "49",
       2,
       VtCursorShape::underline,
       "The sum of 49 + 1 = 50 "},
      {"Home, End, then a digit at the end",
       {keys({"45", xterm::home, xterm::end, "6"})},
       "456",
       3,
       VtCursorShape::underline,
       "The sum of 456 + 1 = 457 "},
      {"Esc erases the line",
       {keys({"999", xterm::esc}), "8"},
       "8",
       1,
       VtCursorShape::underline,
       "The sum of 8 + 1 = 9 "},
  };
  constexpr int typing_column = 60;
  PtySession session;
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.wait_until([&] { return session.menu_shown(); })) << session.output();
  VtermScreen& screen = session.screen();
  const auto cursor_at = [&](int row, int column) {
    return screen.cursor_visible() && screen.cursor_row() == row && screen.cursor_column() == column;
  };
  session.type("d");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh screen: the prompt waits and no result line stands yet.
    ASSERT_TRUE(session.wait_until([&] {
      return cursor_at(8, typing_column) && session.ascii_at(8, 10, 50) == first_addend + "? " &&
             session.row_has(13, std::string(80, ' '));
    })) << screen.row_text(8);
    EXPECT_STREQ(shape_name(screen.cursor_shape()), "underline") << "a new line starts in overwrite mode";
    for (std::size_t i = 0; i < c.bursts.size(); ++i) {
      if (i > 0) session.settle(200ms);
      session.type(c.bursts[i]);
    }
    const bool shown = session.wait_until([&] {
      return session.ascii_at(8, typing_column, 8) == padded(c.line, 8) &&
             cursor_at(8, typing_column + c.edit_position);
    });
    ASSERT_TRUE(shown) << "row 8: " << screen.row_text(8) << "\ncursor " << screen.cursor_row() << ","
                       << screen.cursor_column();
    EXPECT_STREQ(shape_name(screen.cursor_shape()), shape_name(c.shape));
    EXPECT_EQ(screen.cell(8, typing_column).foreground, expected_color(ColorMode::indexed256, 2))
        << "typed in the prompt's green";

    session.type("\r");
    ASSERT_TRUE(session.wait_until([&] { return cursor_at(9, typing_column); }));
    session.type("1\r");
    ASSERT_TRUE(session.wait_until([&] { return session.row_has(16, another_addition); }));
    EXPECT_EQ(session.ascii_at(8, typing_column, 8), padded(c.line, 8)) << "the line stays as typed";
    EXPECT_EQ(session.ascii_at(9, 10, 58), padded(second_addend + "? 1", 58));
    EXPECT_EQ(session.ascii_at(13, 15, 40), padded(c.result, 40));
    EXPECT_FALSE(screen.cursor_visible()) << "hidden at the continuation question";
    session.type("y");
  }
  // The last case's y started one more run: n after it shows the menu, and h ends the program.
  ASSERT_TRUE(session.wait_until([&] { return cursor_at(8, typing_column); }));
  session.type("0\r0\rn");
  ASSERT_TRUE(session.wait_until([&] { return session.menu_shown(); }));
  session.type("h");
  const std::optional<int> status = session.wait_exit();
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
}

// st sends its editing keys in the forms below only while the keypad is in transmit mode,
// which the program switches on at its start and off at its end.
TEST(TerminalExercises, StsEditingKeysEditTheLine) {
  constexpr std::string_view transmit = "\x1b[?1h\x1b=";
  constexpr std::string_view local = "\x1b[?1l\x1b>";
  constexpr std::string_view home = "\x1b[1~";
  constexpr std::string_view end = "\x1b[4~";
  constexpr std::string_view del = "\x1b[3~";
  constexpr std::string_view insert = "\x1b[2~";
  constexpr int typing_column = 60;
  PtySession session(25, 80, {{"TERM", "st-256color"}});
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.wait_until([&] { return session.menu_shown(); })) << session.output();
  ASSERT_NE(session.output().find(transmit), std::string::npos) << "the keypad is in transmit mode";
  session.type("d");
  ASSERT_TRUE(session.wait_until([&] { return session.ascii_at(8, 10, 50) == first_addend + "? "; }));
  session.type(keys({"123", home, del, insert, "4", end, "5"}));
  ASSERT_TRUE(session.wait_until([&] { return session.ascii_at(8, typing_column, 6) == "4235  "; }))
      << session.screen().row_text(8);
  session.type("\r");
  ASSERT_TRUE(session.wait_until([&] { return session.ascii_at(9, 10, 50) == second_addend + "? "; }));
  session.type("1\r");
  ASSERT_TRUE(session.wait_until([&] { return session.row_has(16, another_addition); }));
  EXPECT_EQ(session.ascii_at(13, 15, 27), "The sum of 4235 + 1 = 4236 ");
  session.type("n");
  ASSERT_TRUE(session.wait_until([&] { return session.menu_shown(); }));
  session.type("h");
  const std::optional<int> status = session.wait_exit();
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
  EXPECT_GT(session.output().rfind(local), session.output().rfind(transmit)) << "and back in local mode";
}

}  // namespace
}  // namespace tivora
