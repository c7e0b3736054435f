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
  std::deque<std::variant<PageKey, NoKey>> script;
  std::vector<std::optional<std::chrono::milliseconds>> waits;
  std::vector<CellArea> painted;
  int bells = 0;
  int discards = 0;
  std::string printed;

  void paint(const std::vector<std::uint8_t>&, CellArea area) override { painted.push_back(area); }
  std::optional<PageKey> wait_key(std::optional<std::chrono::milliseconds> timeout) override {
    waits.push_back(timeout);
    if (script.empty()) throw ScriptExhausted{};
    const auto next = script.front();
    script.pop_front();
    if (const PageKey* key = std::get_if<PageKey>(&next)) return *key;
    return std::nullopt;
  }
  bool key_waiting() override { return !script.empty() && std::holds_alternative<PageKey>(script.front()); }
  void discard_keys() override {
    ++discards;
    while (key_waiting()) script.pop_front();
  }
  void bell() override { ++bells; }
  void print_on_paper(std::string_view text) override { printed += text; }
};

PageKey page_key(const char* code, const char* key, std::uint8_t modifiers = 0, bool release = false) {
  return {code, key, modifiers, false, release};
}

TextScreen quiet_screen() {
  TextScreen screen;
  screen.display.visible = false;
  return screen;
}

class WebTerminalTest : public ::testing::Test {
 protected:
  CodePage437Font font = solid_font();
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
  for (const char* digit : {"Numpad1", "Numpad3", "Numpad0"}) {
    page.script.push_back(page_key(digit, "Unidentified", modifier::alt));
  }
  page.script.push_back(page_key("AltLeft", "Alt", 0, true));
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
  const std::optional<KeyEvent> kept = terminal.poll_key(std::chrono::milliseconds{0});
  ASSERT_TRUE(kept);
  EXPECT_TRUE(is_break_press(*kept));
}

TEST_F(WebTerminalTest, DropsKeysThePcLacksAndThrowsAwayWhatWaits) {
  page.script.push_back(page_key("MetaLeft", "Meta"));
  page.script.push_back(page_key("KeyB", "b"));
  EXPECT_EQ(terminal.poll_key(wait_forever), char_key('b'));
  page.script.push_back(page_key("KeyC", "c"));
  EXPECT_TRUE(terminal.key_pending());
  terminal.discard_pending_keys();
  EXPECT_FALSE(terminal.key_pending());
  EXPECT_EQ(page.discards, 1);
}

}  // namespace
}  // namespace tivora
