#include "tutor/exercise.hpp"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "support/menu_picture.hpp"
#include "tutor_session.hpp"

namespace tivora {
namespace {

// The cell at the cursor and everything from it to the end of the row is blank.
void expect_blank_from(const TutorSession& session, int row, int column) {
  // The + 1 counts the starting column itself: on an 80-column screen, column 56 leaves 25 cells.
  EXPECT_EQ(session.text(row, column, static_cast<std::size_t>(TextScreen::width - column + 1)),
            std::string(static_cast<std::size_t>(TextScreen::width - column + 1), ' '))
      << "row " << row << " from column " << column;
}

// Looks at attributes alone, so blanks inside or behind a text are held to the colour as well.
void expect_colour(const TutorSession& session, int row, int column, std::size_t count, Attribute attribute) {
  EXPECT_EQ(row_attributes(session.screen(), row, column, static_cast<int>(count)),
            std::vector<Attribute>(count, attribute))
      << "row " << row << " from column " << column;
}

// One run of an exercise from the menu up to its continuation question, answered once with a key
// that is neither Y nor N: the result line at its place in light grey, then the question in light
// blue, the echo in the column right after it, and the question asked again.
struct RoundCase {
  // Becomes part of the test's name, where GoogleTest takes only letters, digits and underscores;
  // hence A_98_6 for 98.6.
  const char* name;
  std::vector<std::string_view> typed;  // the menu key, then the typed lines
  int result_row, result_column;
  // Blanks at either end count, since the text is compared cell by cell and its length sets where
  // the rest of the row must be blank.
  std::string_view result;
  int question_row, question_column;
  std::string_view question;
  int echo_column;
};
// GoogleTest finds this by argument-dependent lookup and uses it in failure messages; without it
// the struct would be printed as raw bytes.
void PrintTo(const RoundCase& c, std::ostream* os) { *os << c.name; }

// Holds no state of its own. Each case builds a fresh TutorSession, so no round can affect
// another.
class ExerciseRound : public testing::TestWithParam<RoundCase> {};

TEST_P(ExerciseRound, WritesTheResultLineAndAsksToGoOn) {
  const RoundCase& c = GetParam();
  TutorSession session;
  for (std::string_view text : c.typed) session.terminal.type(text);
  // An answer of z keeps the finished round on the screen for the checks below; Y would clear it
  // and N would bring up the menu.
  session.type({"z"});
  EXPECT_EQ(session.run().kind, Ending::Kind::waits_for_key);

  EXPECT_EQ(session.text(c.result_row, c.result_column, c.result.size()), c.result)
      << screen_text(session.screen());
  // The comparison above reads only as many cells as the expected text has, so extra characters
  // behind the result would show up only here.
  expect_blank_from(session, c.result_row, c.result_column + static_cast<int>(c.result.size()));
  expect_colour(session, c.result_row, c.result_column, c.result.size(), 7);

  EXPECT_EQ(session.text(c.question_row, c.question_column, c.question.size()), c.question);
  // One cell more than the question, to take in the echo, which must have the same colour.
  expect_colour(session, c.question_row, c.question_column, c.question.size() + 1, 9);
  EXPECT_EQ(session.screen().at(c.question_row, c.echo_column).code, 'z');
  // Writing the echo moves the cursor past this column. Finding it back here, with the z still in
  // the cell, shows that the question was written again and stopped just short of the echo.
  EXPECT_EQ(session.cursor(), (StepMark{c.question_row, c.echo_column})) << "asked again";
}

// The first three questions end in a blank and the other four do not, which decides where the echo
// lands: question_a has 49 characters from column 15, so column 64; question_d has 52 from column
// 10, so column 62.
const std::string_view question_a = "Would you like to try another temperature? (Y/N) ";
const std::string_view question_b = "Would you like to Square another number (Y/N) ";
const std::string_view question_c = "Would you like to Cube another number (Y/N) ";
const std::string_view question_d = "Would you like to try another Addition problem (Y/N)";
const std::string_view question_e = "Would you like to try another Subtraction problem (Y/N)";
const std::string_view question_f = "Would you like to Multiply another number (Y/N)";
const std::string_view question_g = "Would you like to Divide another number (Y/N)";

// A number that is not negative is written with a blank in front, a negative one with its minus in
// that place, hence "= 5 " but "=-6 ". A fraction has no zero before the point. Enter alone counts
// as 0. Squaring 1E-200 would give 1E-400, too small for a double, and the result is 0 rather than
// an error.
INSTANTIATE_TEST_SUITE_P(
    Examples, ExerciseRound,
    testing::Values(
        RoundCase{"A_212", {"a", "212\r"}, 13, 20, " 212 F= 100 C", 16, 15, question_a, 64},
        RoundCase{"A_minus_40", {"a", "-40\r"}, 13, 20, "-40 F=-40 C", 16, 15, question_a, 64},
        RoundCase{"A_32", {"a", "32\r"}, 13, 20, " 32 F= 0 C", 16, 15, question_a, 64},
        RoundCase{"A_98_6",
                  {"a", "98.6\r"},
                  13,
                  20,
                  " 98.59999999999999 F= 36.99999999999999 C",
                  16,
                  15,
                  question_a,
                  64},
        RoundCase{"B_12", {"b", "12\r"}, 10, 15, "The Square of 12 = 144 ", 13, 10, question_b, 56},
        RoundCase{"B_enter_alone", {"b", "\r"}, 10, 15, "The Square of 0 = 0 ", 13, 10, question_b, 56},
        RoundCase{"B_square_underflows",
                  {"b", "1E-200\r"},
                  10,
                  15,
                  "The Square of 1D-200 = 0 ",
                  13,
                  10,
                  question_b,
                  56},
        RoundCase{"C_3", {"c", "3\r"}, 10, 15, "The Cube of 3 = 27 ", 13, 10, question_c, 54},
        RoundCase{"D_2_and_3", {"d", "2\r", "3\r"}, 13, 15, "The sum of 2 + 3 = 5 ", 16, 10, question_d, 62},
        RoundCase{"E_4_and_10",
                  {"e", "4\r", "10\r"},
                  13,
                  15,
                  "The difference of 4 - 10 =-6 ",
                  16,
                  10,
                  question_e,
                  65},
        RoundCase{
            "F_6_and_7", {"f", "6\r", "7\r"}, 13, 15, "The answer is 6 X 7 = 42 ", 16, 10, question_f, 57},
        RoundCase{"G_1_and_4",
                  {"g", "1\r", "4\r"},
                  13,
                  15,
                  "The answer is 1 Divided by 4 = .25 ",
                  16,
                  10,
                  question_g,
                  55}),
    [](const testing::TestParamInfo<RoundCase>& test) { return std::string(test.param.name); });

// Compares the whole screen, so stray text outside the prompt, result and question rows fails
// here, which the table of rounds would not notice. No answer is queued, so the run stops at the
// question before any echo.
TEST(Exercise, AdditionScreenWaitsForTheAnswer) {
  TutorSession session;
  session.type({"d", "2\r", "3\r"});
  EXPECT_EQ(session.run().kind, Ending::Kind::waits_for_key);
  EXPECT_EQ(screen_text(session.screen()),
            picture({
                "",
                title_row,
                credit_row,
                "",
                "",
                "",
                "",
                "          Enter the first number of your addition problem? 2",
                "         Enter the second number of your addition problem? 3",
                "",
                "",
                "",
                "              The sum of 2 + 3 = 5",
                "",
                "",
                "         Would you like to try another Addition problem (Y/N)",
            }));
  EXPECT_EQ(session.cursor(), (StepMark{16, 62}));
  EXPECT_FALSE(session.screen().display.visible);
  expect_colour(session, 2, 26, 20, 3);
  expect_colour(session, 3, 26, 20, 7);
  // Both prompts start at column 10 and come to 51 cells with their one-digit answer: the first
  // opens with a blank, and the second makes up for it with the longer word.
  expect_colour(session, 8, 10, 51, 2);  // prompt, "? " and the typed number in green
  expect_colour(session, 9, 10, 51, 2);
  // "The sum of 2 + 3 = 5 " is 21 cells, counting the blank that follows the number.
  expect_colour(session, 13, 15, 21, 7);
  expect_colour(session, 16, 10, 52, 9);
}

// The repeated prompt starts at column 1 of row 11 and keeps its leading blank. The second prompt
// still goes to row 9, above the message, and the result to row 13, because those places are fixed
// and do not follow from where the first input ended.
TEST(Exercise, RejectedFirstNumberIsAskedAgainBelowAndTheRestKeepsItsPlaces) {
  TutorSession session;
  session.type({"d", "abc\r", "2\r", "3\r"});
  EXPECT_EQ(session.run().kind, Ending::Kind::waits_for_key);
  EXPECT_EQ(screen_text(session.screen()),
            picture({
                "",
                title_row,
                credit_row,
                "",
                "",
                "",
                "",
                "          Enter the first number of your addition problem? abc",
                "         Enter the second number of your addition problem? 3",
                "Redo from start",
                " Enter the first number of your addition problem? 2",
                "",
                "              The sum of 2 + 3 = 5",
                "",
                "",
                "         Would you like to try another Addition problem (Y/N)",
            }));
}

// A number out of range or with a wrong type mark: its message two rows below the prompt, then
// "Redo from start" and the prompt again from column 1; the result line still goes to row 13.
TEST(Exercise, ConversionErrorsInTheFahrenheitPrompt) {
  // Both inputs are refused before any arithmetic, so the 212 that follows answers the repeated
  // prompt and the round finishes as usual.
  for (const auto& [typed, message] :
       {std::tuple{"1e400\r", "Overflow"}, std::tuple{"2.5%\r", "Type mismatch"}}) {
    TutorSession session;
    session.type({"a", typed, "212\r"});
    EXPECT_EQ(session.run().kind, Ending::Kind::waits_for_key);
    // Drops the carriage return, which ends the input but is not shown on the screen.
    const std::string_view line = std::string_view(typed).substr(0, std::string_view(typed).size() - 1);
    EXPECT_EQ(trimmed_row(session.screen(), 10),
              std::string(19, ' ') + "Enter a Fahrenheit temperature ? " + std::string(line));
    EXPECT_EQ(trimmed_row(session.screen(), 11), "");
    EXPECT_EQ(trimmed_row(session.screen(), 12), message);
    // The message and the result share row 13. "Redo from start" fills columns 1 to 15 and the
    // result starts at column 20 with the blank of 212, so five blanks lie between the two texts.
    EXPECT_EQ(trimmed_row(session.screen(), 13), "Redo from start" + std::string(5, ' ') + "212 F= 100 C");
    EXPECT_EQ(trimmed_row(session.screen(), 14), "Enter a Fahrenheit temperature ? 212");
    // trimmed_row drops trailing blanks, so the question is cut to 48 of its 49 characters to
    // match.
    EXPECT_EQ(trimmed_row(session.screen(), 16),
              std::string(14, ' ') + std::string(question_a.substr(0, 48)));
  }
}

TEST(Exercise, ItemThatDoesNotFitMovesWholeToTheNextRow) {
  TutorSession session;
  session.type({"e", ".3333333333333333\r", "-.3333333333333333\r"});
  EXPECT_EQ(session.run().kind, Ending::Kind::waits_for_key);
  // The label and operands take columns 15 to 71; the 19 characters of the result do not fit in
  // the 9 cells left.
  EXPECT_EQ(trimmed_row(session.screen(), 13),
            std::string(14, ' ') + "The difference of .3333333333333333 --.3333333333333333 =");
  // Reads one cell more than the number's 19, which are the leading blank, the point, 16 digits
  // and the closing blank, to show that nothing follows it.
  EXPECT_EQ(row_text(session.screen(), 14, 1, 20), " .6666666666666666  ");
  expect_colour(session, 14, 1, 19, 7);
  // The extra row taken by the result does not push the question down; it stays at row 16.
  EXPECT_EQ(session.text(16, 10, question_e.size()), question_e);
}

// The n leads back to the menu, where c starts the cube exercise. No number is queued for it, so
// the run stops in its prompt, and the whole-screen comparison would show any 12 or 144 left
// behind.
TEST(Exercise, CubeAfterSquareShowsNothingOfTheSquaredNumber) {
  TutorSession session;
  session.type({"b", "12\r", "n", "c"});
  EXPECT_EQ(session.run().kind, Ending::Kind::waits_for_key);
  EXPECT_EQ(screen_text(session.screen()), picture({
                                               "",
                                               title_row,
                                               credit_row,
                                               "",
                                               "",
                                               "",
                                               "",
                                               "              Enter the number you want Cubed?",
                                           }));
}

// The 8 answers only the first prompt of the second round, so the run stops in the second prompt.
// At that point the 6, the 7 and their product must be gone from the screen.
TEST(ContinuePrompt, YesRunsTheSameExerciseAgainOnAClearedScreen) {
  for (const char* yes : {"y", "Y"}) {
    TutorSession session;
    session.type({"f", "6\r", "7\r", yes, "8\r"});
    EXPECT_EQ(session.run().kind, Ending::Kind::waits_for_key);
    EXPECT_EQ(screen_text(session.screen()), picture({
                                                 "",
                                                 title_row,
                                                 credit_row,
                                                 "",
                                                 "",
                                                 "",
                                                 "",
                                                 "               Enter the number you want to multiply? 8",
                                                 "         Enter the number you want to multiply it by?",
                                             }))
        << yes;
  }
}

// The whole text is compared with the menu picture, so nothing of the division may remain, and the
// cursor must wait at the menu's own place, row 19, column 52.
TEST(ContinuePrompt, NoShowsTheMenuDrawnFromScratch) {
  for (const char* no : {"n", "N"}) {
    TutorSession session;
    session.type({"g", "1\r", "4\r", no});
    EXPECT_EQ(session.run().kind, Ending::Kind::waits_for_key);
    EXPECT_EQ(screen_text(session.screen()), menu_picture);
    // The menu's clear_screen fills with the colours of the answer's echo.
    EXPECT_EQ(screen_colours(session.screen()), menu_colours(9));
    EXPECT_EQ(session.cursor(), (StepMark{19, 52}));
  }
}

// Keys that are neither Y nor N: the question is written again at its place and the next echo
// lands in the same cell. Exercise D's question stands at row 16, column 10, its echo in column 62.
struct AskAgainCase {
  const char* name;
  // Key events rather than text, so that a key without a character, such as the up arrow, can be
  // sent too.
  std::vector<KeyEvent> answers;
  // What column 62 holds at the end; a blank where no answer left an echo there.
  char echo_cell;
  bool screen_kept;  // the title block and the result line still show
};
void PrintTo(const AskAgainCase& c, std::ostream* os) { *os << c.name; }

class AskAgain : public testing::TestWithParam<AskAgainCase> {};

TEST_P(AskAgain, WritesTheQuestionAgainInItsPlace) {
  const AskAgainCase& c = GetParam();
  TutorSession session;
  session.type({"d", "2\r", "3\r"});
  for (const KeyEvent& answer : c.answers) session.key(answer);
  EXPECT_EQ(session.run().kind, Ending::Kind::waits_for_key);
  EXPECT_EQ(session.text(16, 10, question_d.size()), question_d);
  EXPECT_EQ(session.screen().at(16, 62).code, static_cast<std::uint8_t>(c.echo_cell));
  EXPECT_EQ(session.cursor(), (StepMark{16, 62}));
  // Compares two truth values, so the title must be there when the screen is kept and must be
  // missing when it is not. The next check does the same for the result line.
  EXPECT_EQ(trimmed_row(session.screen(), 2) == title_row, c.screen_kept);
  EXPECT_EQ(trimmed_row(session.screen(), 13) == std::string(14, ' ') + "The sum of 2 + 3 = 5",
            c.screen_kept);
  // After a clear, checking that the title and result are gone is not enough: the question must be
  // the only text left, and still at row 16 rather than at the top.
  if (!c.screen_kept) {
    const std::string question_row = std::string(9, ' ') + std::string(question_d);
    EXPECT_EQ(screen_text(session.screen()),
              picture({"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", question_row}));
  }
}

// Rewriting the question covers columns 10 to 61 and leaves column 62 alone. So Enter, which
// writes no cell, keeps an earlier 5 there, while a second character such as q replaces it. The up
// arrow leaves no echo, and the 7 after it is taken as the answer.
INSTANTIATE_TEST_SUITE_P(
    Answers, AskAgain,
    testing::Values(AskAgainCase{"digit", {char_key('5')}, '5', true},
                    AskAgainCase{"second_key_replaces_the_echo", {char_key('5'), char_key('q')}, 'q', true},
                    AskAgainCase{"enter_writes_no_cell", {char_key(13)}, ' ', true},
                    AskAgainCase{"enter_keeps_the_earlier_echo", {char_key('5'), char_key(13)}, '5', true},
                    AskAgainCase{"ctrl_l_clears_the_screen", {ctrl_letter('L')}, ' ', false},
                    AskAgainCase{"keys_without_a_character_are_passed_over",
                                 {named_key(PcKey::up), char_key('7')},
                                 '7',
                                 true}),
    [](const testing::TestParamInfo<AskAgainCase>& test) { return std::string(test.param.name); });

// A fault of the arithmetic leaves the result line cut right after "=" and ends the program.
struct FaultCase {
  const char* name;
  std::vector<std::string_view> typed;
  int row, column;
  // Ends with the equals sign; its length gives the column where the cursor must stand after the
  // fault.
  std::string_view line;
  std::uint8_t error;
};
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class ArithmeticFault : public testing::TestWithParam<FaultCase> {};

// For 5 divided by 0 the line has 30 characters from column 15, so the cursor must be at column 45
// of the same row: neither a result nor a line end was written.
TEST_P(ArithmeticFault, CutsTheLineAfterTheEqualsSign) {
  const FaultCase& c = GetParam();
  TutorSession session;
  for (std::string_view text : c.typed) session.terminal.type(text);
  const Ending ending = session.run();
  EXPECT_EQ(ending.kind, Ending::Kind::run_error);
  EXPECT_EQ(ending.error, c.error);
  EXPECT_EQ(session.text(c.row, c.column, c.line.size()), c.line);
  const int after = c.column + static_cast<int>(c.line.size());
  expect_blank_from(session, c.row, after);
  EXPECT_EQ(session.cursor(), (StepMark{c.row, after}));
  // Empty rows below show that the continuation question was never reached.
  for (int row = c.row + 1; row <= TextScreen::last_row; ++row)
    EXPECT_EQ(trimmed_row(session.screen(), row), "");
}

// The operands fit a double and pass the prompt; only the result is too large: 1E200 squared is
// 1E400, 1E103 cubed is 1E309, and 1E308 twice is 2E308. Dividing 0 by 0 is reported as overflow,
// while 5 by 0 is a division by zero.
INSTANTIATE_TEST_SUITE_P(
    Faults, ArithmeticFault,
    testing::Values(
        FaultCase{"G_5_by_0",
                  {"g", "5\r", "0\r"},
                  13,
                  15,
                  "The answer is 5 Divided by 0 =",
                  error::division_by_zero},
        FaultCase{"G_0_by_0", {"g", "0\r", "0\r"}, 13, 15, "The answer is 0 Divided by 0 =", error::overflow},
        FaultCase{"B_1E200", {"b", "1E200\r"}, 10, 15, "The Square of 1D+200 =", error::overflow},
        FaultCase{"C_1E103", {"c", "1E103\r"}, 10, 15, "The Cube of 1D+103 =", error::overflow},
        FaultCase{"D_1E308_twice",
                  {"d", "1E308\r", "1E308\r"},
                  13,
                  15,
                  "The sum of 1D+308 + 1D+308 =",
                  error::overflow}),
    [](const testing::TestParamInfo<FaultCase>& test) { return std::string(test.param.name); });

// Starts a new session for each call, so the address in the ending cannot depend on an earlier
// fault.
Ending run_to_fault(std::initializer_list<std::string_view> typed) {
  TutorSession session;
  session.type(typed);
  return session.run();
}

TEST(ArithmeticFault, NamesOnePlaceForEachExercise) {
  // One overflow for each exercise from b to g. Subtraction needs a negative second number to get
  // there: 1E308 minus -1E308 is 2E308. The order matters, since the last check picks the division
  // by its index.
  const std::vector<Ending> overflows = {
      run_to_fault({"b", "1E200\r"}),
      run_to_fault({"c", "1E103\r"}),
      run_to_fault({"d", "1E308\r", "1E308\r"}),
      run_to_fault({"e", "1E308\r", "-1E308\r"}),
      run_to_fault({"f", "1E200\r", "1E200\r"}),
      run_to_fault({"g", "1E300\r", "1E-100\r"}),
  };
  // A set drops duplicates, so its size equals the number of endings only if no two faults share
  // an address.
  std::set<std::tuple<int, int>> places;
  for (const Ending& ending : overflows) {
    // Stops the test here if a session ended in another way, before its address is put into the
    // set.
    ASSERT_EQ(ending.kind, Ending::Kind::run_error);
    EXPECT_EQ(ending.error, error::overflow);
    places.insert({ending.address.segment, ending.address.offset});
  }
  EXPECT_EQ(places.size(), overflows.size()) << "every exercise's formula has its own place";

  // The same fault names the same place, and so does another fault of the same formula.
  EXPECT_EQ(run_to_fault({"g", "5\r", "0\r"}).address, run_to_fault({"g", "7\r", "0\r"}).address);
  // Index 5 is the overflow of 1E300 by 1E-100. Division by zero and overflow in the same formula
  // must give one address.
  EXPECT_EQ(run_to_fault({"g", "5\r", "0\r"}).address, overflows[5].address);
}

// Where every step of a round begins, after the menu's steps, with the answer z: the line ends of
// A's result (X9) and of B's answer (Q6) show as the extra row before the next step.
struct RoundSteps {
  const char* name;
  std::vector<std::string_view> typed;
  // Cursor positions as row and column, each taken before its step runs, so what a step does to
  // the cursor shows in the mark after it.
  std::vector<StepMark> marks;
};
void PrintTo(const RoundSteps& c, std::ostream* os) { *os << c.name; }

class ExerciseSteps : public testing::TestWithParam<RoundSteps> {};

TEST_P(ExerciseSteps, ChecksForABreakBeforeEveryStep) {
  const RoundSteps& c = GetParam();
  TutorSession session;
  for (std::string_view text : c.typed) session.terminal.type(text);
  session.type({"z"});
  EXPECT_EQ(session.run().kind, Ending::Kind::waits_for_key);
  // Must come before the slice below: with fewer marks than menu_steps, the start iterator would
  // lie past the end of the vector.
  ASSERT_EQ(session.steps.marks.size(), menu_steps + c.marks.size());
  EXPECT_EQ(std::vector<StepMark>(session.steps.marks.begin() + menu_steps, session.steps.marks.end()),
            c.marks);
}

// In D, the step at {13, 15} writes the result, and the next mark is {14, 1}, the start of the row
// below. The answer z sends the round back to the question, so the three question marks close each
// list a second time. B has one step more than D between the answer and the repeated question, and
// its row goes from 14 to 15 there.
INSTANTIATE_TEST_SUITE_P(
    Members, ExerciseSteps,
    testing::Values(RoundSteps{"A", {"a", "212\r"}, {{21, 1},  {1, 1},   {3, 1},             // X1, T1, T2
                                                     {4, 1},   {10, 20},                     // X2, X3
                                                     {11, 1},  {11, 1},  {13, 20}, {14, 1},  // X6, X7, X8, X9
                                                     {15, 1},  {16, 15}, {16, 64},           // Q1, Q2, Q3
                                                     {16, 64}, {17, 1},  {17, 1},  {17, 1},
                                                     {17, 1},                         // Q4, Q5, Q7, Q8, Q9
                                                     {17, 1},  {16, 15}, {16, 64}}},  // Q1, Q2, Q3 again
                    RoundSteps{"B",
                               {"b", "12\r"},
                               {{21, 1},
                                {1, 1},
                                {3, 1},  // X1, T1, T2
                                {4, 1},
                                {8, 15},  // X2, X3
                                {9, 1},
                                {10, 15},  // X7, X8
                                {11, 1},
                                {13, 10},
                                {13, 56},  // Q1, Q2, Q3
                                {13, 56},
                                {14, 1},
                                {14, 1},
                                {15, 1},
                                {15, 1},
                                {15, 1},  // Q4, Q5, Q6, Q7, Q8, Q9
                                {15, 1},
                                {13, 10},
                                {13, 56}}},  // Q1, Q2, Q3 again
                    RoundSteps{"D",
                               {"d", "2\r", "3\r"},
                               {{21, 1},  {1, 1},   {3, 1},                      // X1, T1, T2
                                {4, 1},   {8, 10},  {9, 1},   {9, 10},           // X2, X3, X4, X5
                                {10, 1},  {13, 15},                              // X7, X8
                                {14, 1},  {16, 10}, {16, 62},                    // Q1, Q2, Q3
                                {16, 62}, {17, 1},  {17, 1},  {17, 1}, {17, 1},  // Q4, Q5, Q7, Q8, Q9
                                {17, 1},  {16, 10}, {16, 62}}}),                 // Q1, Q2, Q3 again
    [](const testing::TestParamInfo<RoundSteps>& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace tivora
