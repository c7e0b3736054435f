#include "web/web_terminal.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "support/fake_terminal.hpp"

namespace tivora {
namespace {

// A font whose every glyph is a full block, so that every cell with a visible foreground shows it.
CodePage437Font solid_font() {
  CodePage437Font font;
  for (auto& glyph : font.glyphs) glyph.fill(0xFF);
  return font;
}

// A page that answers waits from a script: a key, or a wait that runs out. It records every wait's
// timeout and every painted area; a wait with nothing scripted fails the test.
class ScriptedPage final : public Page {
 public:
  struct NoKey {};
  std::deque<std::variant<PageInput, NoKey>> script;
  std::vector<std::optional<std::chrono::milliseconds>> waits;
  std::vector<CellArea> painted;
  int bells = 0;
  int discards = 0;
  std::string printed;
  std::vector<ScreenRows> texts;
  std::vector<std::string> announced;

  void paint(const std::vector<std::uint8_t>&, CellArea area) override { painted.push_back(area); }
  std::optional<PageInput> wait_key(std::optional<std::chrono::milliseconds> timeout) override {
    waits.push_back(timeout);
    if (script.empty()) throw ScriptExhausted{};
    const auto next = script.front();
    script.pop_front();
    if (const PageInput* input = std::get_if<PageInput>(&next)) return *input;
    return std::nullopt;
  }
  bool key_waiting() override { return !script.empty() && std::holds_alternative<PageInput>(script.front()); }
  void discard_keys() override {
    ++discards;
    while (key_waiting()) script.pop_front();
  }
  void bell() override { ++bells; }
  void print_on_paper(std::string_view text) override { printed += text; }
  void show_text(const ScreenRows& rows) override { texts.push_back(rows); }
  void announce(std::string_view text) override { announced.emplace_back(text); }
};

DomKeyEvent page_key(const char* code, const char* key, std::uint8_t modifiers = 0, bool release = false) {
  return {code, key, modifiers, false, release};
}

// With the cursor hidden nothing on this screen blinks, so no wait has to be cut short for a blink
// phase.
TextScreen quiet_screen() {
  TextScreen screen;
  screen.display.visible = false;
  return screen;
}

void write(TextScreen& screen, int row, int column, std::string_view text) {
  for (const char c : text) screen.at(row, column++).code = static_cast<std::uint8_t>(c);
}

class WebTerminalTest : public ::testing::Test {
 protected:
  CodePage437Font font = solid_font();
  // Page and font must stay declared before the terminal: members are built in order of
  // declaration, and the terminal's constructor takes both.
  ScriptedPage page;
  WebTerminal terminal{page, font};
};

TEST_F(WebTerminalTest, PaintsOnlyWhatChanged) {
  TextScreen screen = quiet_screen();
  terminal.present(screen);
  ASSERT_EQ(page.painted.size(), 1u);  // the first frame: everything
  terminal.present(screen);
  EXPECT_EQ(page.painted.size(), 1u);  // nothing changed, nothing painted
  screen.at(3, 7) = {'x', 0x1E};
  terminal.present(screen);
  ASSERT_EQ(page.painted.size(), 2u);
  // The area counts from 1 as the screen does: the cell set at (3, 7) comes back as row 3, column
  // 7, one cell in size.
  EXPECT_EQ(page.painted[1].row, 3);
  EXPECT_EQ(page.painted[1].column, 7);
  EXPECT_EQ(page.painted[1].rows, 1);
  EXPECT_EQ(page.painted[1].columns, 1);
}

TEST_F(WebTerminalTest, WaitsWithoutATimeoutWhileNothingBlinks) {
  terminal.present(quiet_screen());
  page.script.push_back(page_key("KeyA", "a"));
  EXPECT_EQ(terminal.poll_key(wait_forever), char_key('a'));
  ASSERT_EQ(page.waits.size(), 1u);
  EXPECT_EQ(page.waits[0], std::nullopt);
}

TEST_F(WebTerminalTest, WakesOnlyForTheBlinkPhaseWhileTheCursorShows) {
  TextScreen screen = quiet_screen();
  screen.display.visible = true;
  terminal.present(screen);
  // The first wait runs out with no key. The caller asked to wait for ever, so the poll must wait
  // a second time and not return, which makes two waits.
  page.script.push_back(ScriptedPage::NoKey{});
  page.script.push_back(page_key("Digit1", "1"));
  EXPECT_EQ(terminal.poll_key(wait_forever), char_key('1'));
  ASSERT_EQ(page.waits.size(), 2u);
  for (const auto& wait : page.waits) {
    ASSERT_TRUE(wait);
    EXPECT_LE(wait->count(), 115);  // no longer than to the cursor's next phase
  }
}

TEST_F(WebTerminalTest, GivesUpAtItsTimeout) {
  terminal.present(quiet_screen());
  page.script.push_back(ScriptedPage::NoKey{});
  EXPECT_EQ(terminal.poll_key(std::chrono::milliseconds{0}), std::nullopt);
  ASSERT_EQ(page.waits.size(), 1u);
  EXPECT_EQ(page.waits[0], std::chrono::milliseconds{0});
}

TEST_F(WebTerminalTest, ComposesAltAndKeypadDigitsOnAltsRelease) {
  // The digits are read as one decimal number, 1, 3, 0 giving 130, which is é in code page 437.
  for (const char* digit : {"Numpad1", "Numpad3", "Numpad0"}) {
    page.script.push_back(page_key(digit, "Unidentified", modifier::alt));
  }
  page.script.push_back(page_key("AltLeft", "Alt", 0, true));
  // Passes over the events of the keys themselves and stops at the one with key 0, the composed
  // character. Should none come, the script runs dry and the page's exception ends the loop.
  std::optional<KeyEvent> composed;
  while (!composed || composed->key != 0) composed = terminal.poll_key(wait_forever);
  EXPECT_EQ(composed->code, 130);  // é
}

TEST_F(WebTerminalTest, AStandInsLetterLetGoLastIsTheRealKeysRelease) {
  // Ctrl+Alt+S, then Ctrl, Alt and S let go: S's release is the Pause key's, which has none.
  page.script.push_back(page_key("KeyS", "s", modifier::ctrl | modifier::alt));
  page.script.push_back(page_key("ControlLeft", "Control", modifier::alt, true));
  page.script.push_back(page_key("AltLeft", "Alt", 0, true));
  page.script.push_back(page_key("KeyS", "s", 0, true));
  std::vector<KeyEvent> events;
  while (page.key_waiting()) {
    if (const auto event = terminal.poll_key(std::chrono::milliseconds{0})) events.push_back(*event);
  }
  EXPECT_EQ(events, (std::vector<KeyEvent>{pause_press, release_of(named_key(PcKey::ctrl, modifier::alt)),
                                           release_of(named_key(PcKey::alt))}));
}

TEST_F(WebTerminalTest, KeepsABreakTypedAheadWhenItThrowsAwayTheRest) {
  page.script.push_back(page_key("KeyA", "a"));
  page.script.push_back(page_key("Pause", "Pause", modifier::ctrl));
  page.script.push_back(page_key("KeyB", "b"));
  terminal.discard_pending_keys();
  EXPECT_FALSE(page.key_waiting());
  // The page's script is empty by now and a wait on it would throw, so the Break has to come from
  // what the terminal itself kept.
  const std::optional<KeyEvent> kept = terminal.poll_key(std::chrono::milliseconds{0});
  ASSERT_TRUE(kept);
  EXPECT_TRUE(is_break_press(*kept));
}

TEST_F(WebTerminalTest, DropsKeysThePcLacksAndThrowsAwayWhatWaits) {
  // This key gives no event of its own: the same poll goes on to the B behind it.
  page.script.push_back(page_key("MetaLeft", "Meta"));
  page.script.push_back(page_key("KeyB", "b"));
  EXPECT_EQ(terminal.poll_key(wait_forever), char_key('b'));
  page.script.push_back(page_key("KeyC", "c"));
  EXPECT_TRUE(terminal.key_pending());
  terminal.discard_pending_keys();
  EXPECT_FALSE(terminal.key_pending());
  EXPECT_EQ(page.discards, 1);
}

TEST_F(WebTerminalTest, TypesTheTextFieldsCharactersWithTheirKeys) {
  struct Case {
    TypedCharacter typed;
    std::optional<KeyEvent> press;  // and its release after it
  };
  const Case cases[] = {
      {{'b', 0}, char_key('b')},
      {{'B', 0}, char_key('B')},
      {{'\n', 0}, named_key(PcKey::enter)},
      {{8, 0}, named_key(PcKey::backspace)},
      {{0xE9, 0}, KeyEvent{130, pc_key::other_character, false, 0, false}},  // é, from the code page
      {{'t', modifier::ctrl}, ctrl_letter('t')},                             // Ctrl held on the key row
      {{0x20AC, 0}, std::nullopt},                                           // €: no PC key types it
      {{0x1F600, modifier::ctrl}, std::nullopt},                             // nor an emoji, with Ctrl
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<std::uint32_t>(c.typed.code_point));
    page.script.clear();
    page.script.push_back(PageInput{c.typed});
    page.script.push_back(ScriptedPage::NoKey{});
    const std::optional<KeyEvent> press = terminal.poll_key(std::chrono::milliseconds{0});
    EXPECT_EQ(press, c.press);
    if (!c.press) continue;
    const std::optional<KeyEvent> release = terminal.poll_key(std::chrono::milliseconds{0});
    ASSERT_TRUE(release);
    EXPECT_TRUE(release->release);
    EXPECT_EQ(release->key, c.press->key);
  }
}

TEST_F(WebTerminalTest, TypedCtrlAndALetterIsTheSameKeyAsTheKeyboardsOwn) {
  page.script.push_back(page_key("KeyT", "t", modifier::ctrl));
  page.script.push_back(PageInput{TypedCharacter{'t', modifier::ctrl}});
  EXPECT_EQ(terminal.poll_key(wait_forever), terminal.poll_key(wait_forever));
}

TEST_F(WebTerminalTest, GivesThePageTheScreensTextWhenItChanges) {
  TextScreen screen = quiet_screen();
  write(screen, 5, 10, "Enter the number you want Squared ?");
  terminal.present(screen);
  ASSERT_EQ(page.texts.size(), 1u);
  EXPECT_EQ(page.texts[0][4], "Enter the number you want Squared ?");
  EXPECT_EQ(page.texts[0][0], "");
  screen.at(1, 1).attribute = 0x1E;  // colours alone are no text
  terminal.present(screen);
  EXPECT_EQ(page.texts.size(), 1u);
  write(screen, 5, 46, "1");
  terminal.present(screen);
  ASSERT_EQ(page.texts.size(), 2u);
  EXPECT_EQ(page.texts[1][4], "Enter the number you want Squared ? 1");
}

// What the program wrote is said when it waits for a key; the echo of the keys typed is not.
TEST_F(WebTerminalTest, AnnouncesWhatWasWrittenSinceTheLastWait) {
  TextScreen screen = quiet_screen();
  write(screen, 5, 1, "Enter the number you want Squared ?");
  terminal.present(screen);
  page.script.push_back(page_key("Digit1", "1"));
  EXPECT_EQ(terminal.poll_key(wait_forever), char_key('1'));
  ASSERT_EQ(page.announced.size(), 1u);
  EXPECT_EQ(page.announced[0], "Enter the number you want Squared ?");

  write(screen, 5, 37, "1");  // the echo
  terminal.present(screen);
  page.script.push_back(page_key("Enter", "Enter"));
  EXPECT_EQ(terminal.poll_key(wait_forever), named_key(PcKey::enter));
  EXPECT_EQ(page.announced.size(), 1u);

  write(screen, 7, 1, "The Square of 1 = 1");
  write(screen, 9, 1, "Do another one (Y/N) ?");
  terminal.present(screen);
  page.script.push_back(page_key("KeyN", "n"));
  terminal.poll_key(wait_forever);
  ASSERT_EQ(page.announced.size(), 2u);
  EXPECT_EQ(page.announced[1], "The Square of 1 = 1\nDo another one (Y/N) ?");

  page.script.push_back(ScriptedPage::NoKey{});
  terminal.poll_key(std::chrono::milliseconds{0});  // a look for keys is no wait: nothing said
  EXPECT_EQ(page.announced.size(), 2u);
}

}  // namespace
}  // namespace tivora
