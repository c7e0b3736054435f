// The built program on a pseudo-terminal, given what terminals of other layouts send for keys
// with Alt and Ctrl, and the strings that reach a program's input without being keys.

#include <sys/wait.h>

#include <algorithm>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "pty_session.hpp"

namespace tivora {
namespace {

constexpr std::string_view squared_prompt = "Enter the number you want Squared? ";

// Waits, with the session's default limit, until the cursor is both visible and on exactly this
// cell. As each accepted digit moves the cursor one column, the position also tells whether the
// program has taken what was typed.
bool editing_at(PtySession& session, int row, int column) {
  return session.wait_until([&] {
    const VtermScreen& screen = session.screen();
    return screen.cursor_visible() && screen.cursor_row() == row && screen.cursor_column() == column;
  });
}

// Counts over everything the program has written since it started, so one key's effect is the
// difference between two calls. Only output already pumped from the terminal is included.
long bells(const PtySession& session) {
  return std::count(session.output().begin(), session.output().end(), '\a');
}

// Needs the menu on the screen, where h is the choice that ends the program. The ASSERT leaves
// only this helper, not the calling test, so both tests call it as their last step.
void expect_farewell_after_h(PtySession& session) {
  session.type("h");
  const std::optional<int> status = session.wait_exit();
  ASSERT_TRUE(status.has_value()) << "the program did not end";
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
  EXPECT_TRUE(session.row_has(9, "it helpful and fun to use."));
}

TEST(TerminalKeyForms, AltOrCtrlWithACharacterOfAnotherLayoutIsNoBreakInANumber) {
  const struct {
    const char* what;
    std::string_view bytes;
    long bells;  // Alt with a letter rings; Ctrl with a key that has no control code does nothing
  } keys[] = {
      {"Alt+é with an Esc before it", "\x1b\xc3\xa9", 1},
      {"Alt+é in the kitty form", "\x1b[233;3u", 1},
      {"Alt+д in the kitty form", "\x1b[1076;3u", 1},
      {"Alt+é in the modifyOtherKeys form", "\x1b[27;3;233~", 1},
      {"Ctrl+é in the kitty form", "\x1b[233;5u", 0},
  };
  PtySession session;
  ASSERT_TRUE(session.started()) << program_path;
  ASSERT_TRUE(session.wait_until([&] { return session.menu_shown(); })) << session.output();
  session.type("b");
  // The prompt starts at column 15 and is 35 characters long, so input begins at column 50.
  ASSERT_TRUE(editing_at(session, 8, 50));
  session.type("1");
  ASSERT_TRUE(editing_at(session, 8, 51));
  for (const auto& key : keys) {
    SCOPED_TRACE(key.what);
    const long bells_before = bells(session);
    ASSERT_TRUE(session.type_and_wait_taken(key.bytes));
    // The wait above can end while a bell is still unread on the master side. Settling pumps it in
    // and gives an unwanted break or echo time to appear.
    session.settle();
    ASSERT_TRUE(session.running());
    EXPECT_EQ(session.output().find("*Break*"), std::string::npos);
    EXPECT_EQ(bells(session) - bells_before, key.bells);
    // The 37 cells are the 35 of the prompt, the 1 typed earlier and the blank cell where a
    // wrongly accepted character would show.
    EXPECT_EQ(session.ascii_at(8, 15, 37), std::string(squared_prompt) + "1 ") << "nothing typed";
  }
  // The 1 from before the keys is still in the line, so adding 2 gives 12 and the square 144. A
  // lost or extra character would change the result.
  session.type("2\r");
  ASSERT_TRUE(session.wait_until([&] { return session.row_has(10, "The Square of 12 = 144"); }))
      << session.screen().row_text(10);
  session.type("n");
  ASSERT_TRUE(session.wait_until([&] { return session.menu_shown(); }));
  expect_farewell_after_h(session);
}

// The row that holds `text`, or 0.
int row_with(PtySession& session, std::string_view text) {
  for (int row = 1; row <= 25; ++row) {
    if (session.row_has(row, text)) return row;
  }
  return 0;
}

TEST(TerminalKeyForms, APauseByItsStandInLastsWhenItsLetterIsLetGoLast) {
  // kitty's forms: Ctrl+Alt+S, the releases of Ctrl and Alt, then S's. The pause lasts until the
  // 5, which ends it and is used up: the temperature is 6.
  PtySession session;
  ASSERT_TRUE(session.started()) << program_path;
  ASSERT_TRUE(session.wait_until([&] { return session.menu_shown(); })) << session.output();
  session.type("a");
  ASSERT_TRUE(session.wait_until([&] { return row_with(session, "Enter a Fahrenheit temperature") != 0; }));
  // Each as a key of its own, so that the program is held when the releases come.
  for (const std::string_view key : {"\x1b[115;7u", "\x1b[57442;7:3u", "\x1b[57443;3:3u", "\x1b[115;1:3u"}) {
    ASSERT_TRUE(session.type_and_wait_taken(key)) << ::testing::PrintToString(std::string(key));
  }
  session.type("56\r");
  ASSERT_TRUE(session.wait_until([&] { return row_with(session, " F=") != 0; })) << session.output();
  const int result = row_with(session, " F=");
  EXPECT_TRUE(session.row_has(result, " 6 F=-14.44444444444444 C")) << session.screen().row_text(result);
  session.type("n");
  ASSERT_TRUE(session.wait_until([&] { return session.menu_shown(); }));
  expect_farewell_after_h(session);
}

TEST(TerminalKeyForms, TerminalStringsAreNoChoiceAtTheMenuAndTypeNothingInANumber) {
  // A late answer to a shell's title and colour queries, and a kitty graphics reply.
  const std::string_view strings[] = {"\x1b]0;hello\a", "\x1b]11;rgb:0000/0000/0000\a", "\x1b_Gi=1;OK\x1b\\"};
  PtySession session;
  ASSERT_TRUE(session.started()) << program_path;
  ASSERT_TRUE(session.wait_until([&] { return session.menu_shown(); })) << session.output();
  for (const std::string_view string : strings) {
    SCOPED_TRACE(::testing::PrintToString(std::string(string)));
    ASSERT_TRUE(session.type_and_wait_taken(string));
    session.settle();
    ASSERT_TRUE(session.running());
    EXPECT_TRUE(session.menu_shown());
    EXPECT_EQ(session.ascii_at(19, 52, 8), std::string(8, ' ')) << "nothing echoed as a choice";
  }
  session.type("b");
  ASSERT_TRUE(editing_at(session, 8, 50));
  session.type("1");
  ASSERT_TRUE(editing_at(session, 8, 51));
  // No check follows each string here: the result 144 below shows that nothing came between the 1
  // and the 2.
  for (const std::string_view string : strings) ASSERT_TRUE(session.type_and_wait_taken(string));
  session.type("2\r");
  ASSERT_TRUE(session.wait_until([&] { return session.row_has(10, "The Square of 12 = 144"); }))
      << session.screen().row_text(8);
  session.type("n");
  ASSERT_TRUE(session.wait_until([&] { return session.menu_shown(); }));
  expect_farewell_after_h(session);
}

}  // namespace
}  // namespace tivora
