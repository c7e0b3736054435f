#include "tutor/main_menu.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "support/menu_picture.hpp"
#include "tutor_session.hpp"

namespace tivora {
namespace {

// The menu complete and waiting for its key, the cursor after the question.
void expect_menu_waiting(const TutorSession& session, Attribute blank) {
  EXPECT_EQ(screen_text(session.screen()), menu_picture);
  // Compares every cell, so `blank` must be the attribute expected wherever the menu writes
  // nothing.
  EXPECT_EQ(screen_colours(session.screen()), menu_colours(blank));
  // The question fills columns 20 to 51 of row 19, so the cursor waits in the next cell.
  EXPECT_EQ(session.cursor(), (StepMark{19, 52}));
}

TEST(MainMenu, StartsOnAClearedScreenWithTheMenuInItsColours) {
  TutorSession session;
  // Any cell the menu fails to clear keeps a '#' or the attribute 0x4F, and the comparison below
  // finds it.
  fill_screen(session.console.screen(), {'#', 0x4F});  // what an earlier program left
  EXPECT_EQ(session.run().kind, Ending::Kind::waits_for_key);
  expect_menu_waiting(session, 7);
  // M30 has begun and M31 to M34 have not: 36 - 4 = 32 marks.
  EXPECT_EQ(session.steps.marks.size(), menu_steps - 4) << "waits in M30, before the echo";
}

TEST(MainMenu, ChecksForABreakBeforeEveryStep) {
  TutorSession session;
  session.type({"x"});
  session.run();
  // Each entry is the cursor before its step acts. M30 and M31 both begin at (19, 52) because
  // reading the key moves nothing; the echo then takes the cursor to row 20.
  const std::vector<StepMark> first_menu = {
      {1, 1},                                                                     // M1
      {1, 1},   {3, 1},                                                           // T1, T2
      {4, 1},   {6, 1},                                                           // M2, M3
      {7, 1},   {8, 1},   {9, 1},   {10, 1}, {11, 1}, {12, 1}, {13, 1},           // M4 to M10
      {14, 1},  {15, 1},  {16, 1},  {17, 1}, {18, 1}, {19, 1}, {20, 1},           // M11 to M17
      {21, 1},  {22, 1},                                                          // M18, M19
      {7, 1},   {9, 1},   {10, 1},  {11, 1}, {12, 1}, {13, 1}, {14, 1}, {15, 1},  // M20 to M27
      {16, 1},  {19, 20}, {19, 52},                                               // M28 to M30
      {19, 52}, {20, 1},  {20, 1},  {21, 1},                                      // M31 to M34
  };
  ASSERT_EQ(first_menu.size(), menu_steps);
  // The unknown key gives one whole menu and a second that stops in M30: 36 + 32 = 68. This has to
  // be an ASSERT, since the lines below index the marks up to menu_steps.
  ASSERT_EQ(session.steps.marks.size(), menu_steps + menu_steps - 4);
  EXPECT_EQ(std::vector<StepMark>(session.steps.marks.begin(), session.steps.marks.begin() + menu_steps),
            first_menu);
  EXPECT_EQ(session.steps.marks[menu_steps], (StepMark{21, 1})) << "the menu again from M1";
}

// What one key at the menu shows: its echo at row 19, column 52, seen as M34 begins, and the
// screen that the dispatch opens, known by a text at its place.
struct MenuKeyCase {
  // Also becomes the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  std::vector<KeyEvent> keys;
  char echo;            // the cell at row 19, column 52 (a blank of the frame when nothing shows)
  StepMark after_echo;  // the cursor as M34 begins
  int row, column;
  std::string_view shown;
};
// GoogleTest finds this by argument-dependent lookup, so it stays in the namespace of MenuKeyCase;
// failures then show the case's name instead of its raw bytes.
void PrintTo(const MenuKeyCase& c, std::ostream* os) { *os << c.name; }

class MenuKey : public testing::TestWithParam<MenuKeyCase> {};

TEST_P(MenuKey, EchoesTheKeyAsReadAndOpensItsChoice) {
  const MenuKeyCase& c = GetParam();
  TutorSession session;
  for (const KeyEvent& key : c.keys) session.key(key);
  // Must be set before the run, as the copy is taken in passing. Steps count from 1, so 36 means
  // M34, whose mark has index 35 below.
  session.steps.snapshot_before_step = menu_steps;
  session.run();

  // Stays empty if the run never reaches M34, so it is checked before it is dereferenced.
  ASSERT_TRUE(session.steps.snapshot.has_value());
  EXPECT_EQ(session.steps.snapshot->at(19, 52).code, static_cast<std::uint8_t>(c.echo));
  EXPECT_EQ(session.steps.marks[menu_steps - 1], c.after_echo);
  EXPECT_EQ(session.text(c.row, c.column, c.shown.size()), c.shown) << screen_text(session.screen());
  // Keys that the menu passes over must be taken from the queue too.
  EXPECT_EQ(session.terminal.keys_left(), 0u);
}

const std::string_view cube_prompt = "Enter the number you want Cubed? ";
// The two trailing blanks stretch the text to 34 cells, columns 20 to 53, so the comparison
// includes the echo's cell at column 52.
const std::string_view menu_question = "Enter your choice of functions ?  ";  // the echo is gone

// Enter is the one case with M34 at row 22: its echo is itself a line break, which puts the cursor
// one row lower than a visible character does.
INSTANTIATE_TEST_SUITE_P(
    Keys, MenuKey,
    testing::Values(
        MenuKeyCase{"lower_case_letter", {char_key('c')}, 'c', {21, 1}, 8, 15, cube_prompt},
        MenuKeyCase{"upper_case_letter", {char_key('C')}, 'C', {21, 1}, 8, 15, cube_prompt},
        MenuKeyCase{"square", {char_key('b')}, 'b', {21, 1}, 8, 15, "Enter the number you want Squared? "},
        MenuKeyCase{"addition",
                    {char_key('d')},
                    'd',
                    {21, 1},
                    8,
                    10,
                    " Enter the first number of your addition problem? "},
        MenuKeyCase{
            "division", {char_key('G')}, 'G', {21, 1}, 8, 10, "    Enter the number you want to divide? "},
        MenuKeyCase{"escape_opens_fahrenheit",
                    {char_key(27)},
                    '\x1B',
                    {21, 1},
                    10,
                    20,
                    "Enter a Fahrenheit temperature ? "},
        MenuKeyCase{"letter_past_h", {char_key('i')}, 'i', {21, 1}, 19, 20, menu_question},
        MenuKeyCase{"digit", {char_key('1')}, '1', {21, 1}, 19, 20, menu_question},
        MenuKeyCase{"blank", {char_key(' ')}, ' ', {21, 1}, 19, 20, menu_question},
        MenuKeyCase{"ctrl_c_shows_its_glyph", {char_key(3)}, '\x03', {21, 1}, 19, 20, menu_question},
        MenuKeyCase{"enter_breaks_the_line", {char_key(13)}, ' ', {22, 1}, 19, 20, menu_question},
        MenuKeyCase{
            "keys_without_a_character_are_passed_over",
            {named_key(PcKey::up), named_key(PcKey::f1), alt_key('x'), named_key(PcKey::home), char_key('e')},
            'e',
            {21, 1},
            8,
            10,
            "   Enter the number you want to subtract from? "}),
    [](const testing::TestParamInfo<MenuKeyCase>& test) { return std::string(test.param.name); });

TEST(MainMenu, AnUnknownKeyDrawsTheWholeMenuAgain) {
  TutorSession session;
  session.type({"z"});
  EXPECT_EQ(session.run().kind, Ending::Kind::waits_for_key);
  expect_menu_waiting(session, 7);
  EXPECT_EQ(session.steps.marks.size(), menu_steps + menu_steps - 4);
}

TEST(MainMenu, KeysWithoutACharacterNeitherEchoNorRedraw) {
  TutorSession session;
  // All four keys are used up inside M30. The recorder ignores checks made while the display
  // cursor is visible, so the wait adds no marks.
  session.key(named_key(PcKey::down))
      .key(named_key(PcKey::f5))
      .key(alt_key('a'))
      .key(named_key(PcKey::page_up));
  EXPECT_EQ(session.run().kind, Ending::Kind::waits_for_key);
  expect_menu_waiting(session, 7);
  EXPECT_EQ(session.steps.marks.size(), menu_steps - 4) << "still in the first M30";
}

TEST(Farewell, EndsTheProgramUnderTheTitleBlock) {
  for (const char key : {'h', 'H'}) {
    // A fresh session for each letter, since marks and screen carry over within one.
    TutorSession session;
    session.key(char_key(static_cast<std::uint8_t>(key)));
    EXPECT_EQ(session.run().kind, Ending::Kind::program_end);
    EXPECT_EQ(screen_text(session.screen()),
              picture({
                  "",
                  title_row,
                  credit_row,
                  "",
                  "",
                  "",
                  "",
                  "              Thank you for trying this program. We hope you find",
                  "              it helpful and fun to use.",
              }));
    // Columns 26 to 45: the 18 characters of the title and one blank on either side.
    EXPECT_EQ(row_attributes(session.screen(), 2, 26, 20), std::vector<Attribute>(20, 3));
    EXPECT_EQ(row_attributes(session.screen(), 8, 15, 51), std::vector<Attribute>(51, 7));
    EXPECT_EQ(session.cursor(), (StepMark{10, 1}));
    EXPECT_EQ(session.screen().attribute, 7);
    // H1, T1, T2, H2 to H6 after the menu's steps.
    EXPECT_EQ(session.steps.marks.size(), menu_steps + 8);
    EXPECT_EQ(session.steps.marks.back(), (StepMark{10, 1})) << "H6 raises the end";
  }
}

TEST(Dispatch, TakesTheLettersAToHTheEscCharacterAndNothingElse) {
  for (int code = 0; code <= 255; ++code) {
    // A string of one character even for code 0, unlike the empty string tried after the loop.
    const std::string choice = to_upper(std::string(1, static_cast<char>(code)));
    // Holds for every code that no condition below claims. The letters rely on the Screen values
    // following exercise_a in order: 'D' gives exercise_a + 3, and 'H' gives exercise_a + 7.
    Screen expected = Screen::main_menu;
    if (code >= 'A' && code <= 'H')
      expected = static_cast<Screen>(static_cast<int>(Screen::exercise_a) + code - 'A');
    if (code >= 'a' && code <= 'h')
      expected = static_cast<Screen>(static_cast<int>(Screen::exercise_a) + code - 'a');
    if (code == 27) expected = Screen::exercise_a;
    EXPECT_EQ(dispatch_choice(choice), expected) << "code " << code;
  }
  EXPECT_EQ(dispatch_choice(""), Screen::main_menu);
  // A valid first letter is not enough; the choice must be exactly one character long.
  EXPECT_EQ(dispatch_choice("AB"), Screen::main_menu);
}

}  // namespace
}  // namespace tivora
