#include "pc/pc_keyboard.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "pc/key_event_list.hpp"
#include "pc/keypad_keys.hpp"
#include "runtime/interruptions.hpp"
#include "support/fake_terminal.hpp"

namespace tivora {
namespace {

constexpr std::uint8_t ctrl = modifier::ctrl;
constexpr std::uint8_t alt = modifier::alt;
constexpr std::uint8_t ctrl_alt = ctrl | alt;

TerminalKey letter(char typed, std::uint8_t modifiers, bool release = false) {
  TerminalKey key = character_key(static_cast<char32_t>(typed), modifiers);
  key.release = release;
  return key;
}

TerminalKey modifier_key(std::uint8_t make_code, std::uint8_t modifiers, bool release) {
  return {plain_key(make_code), modifiers, release};
}

// What the keyboard gives for the keys, in order.
std::vector<KeyEvent> events_for(PcKeyboard& keyboard, const std::vector<TerminalKey>& keys) {
  KeyEventList list;
  for (const TerminalKey& key : keys) list.add(keyboard.follow(key));
  std::vector<KeyEvent> events;
  while (const std::optional<KeyEvent> event = list.take()) events.push_back(*event);
  return events;
}

// A stand-in pressed, then its keys let go in one of three orders; the letter's release is what
// the real key's would be.
TEST(PcKeyboard, AStandInsLetterIsLetGoAsTheRealKeyInEveryOrder) {
  const KeyEvent print_screen_up{.code = 0, .key = pc_key::print_screen, .grey = true, .release = true};
  KeyEvent echo_up = echo_press;
  echo_up.release = true;
  const struct {
    char letter;
    KeyEvent press;
    std::optional<KeyEvent> released_last;   // the letter let go after Ctrl and Alt
    std::optional<KeyEvent> released_first;  // the letter let go with both still held
  } stand_ins[] = {
      {'b', break_press, std::nullopt, std::nullopt},
      {'s', pause_press, std::nullopt, std::nullopt},
      {'p', echo_press, print_screen_up, echo_up},
  };
  for (const auto& s : stand_ins) {
    SCOPED_TRACE(s.letter);
    PcKeyboard last;
    std::vector<KeyEvent> got =
        events_for(last, {letter(s.letter, ctrl_alt), modifier_key(pc_key::ctrl, ctrl_alt, true),
                          modifier_key(pc_key::alt, alt, true), letter(s.letter, 0, true)});
    ASSERT_EQ(got.size(), s.released_last ? 4u : 3u);
    EXPECT_EQ(got[0], s.press);
    if (s.released_last) {
      EXPECT_EQ(got[3], *s.released_last);
    }

    PcKeyboard first;
    got = events_for(first, {letter(s.letter, ctrl_alt), letter(s.letter, ctrl_alt, true)});
    ASSERT_EQ(got.size(), s.released_first ? 2u : 1u);
    if (s.released_first) {
      EXPECT_EQ(got[1], *s.released_first);
    }

    // Pressed again alone, the letter is itself, press and release.
    got = events_for(first, {letter(s.letter, 0), letter(s.letter, 0, true)});
    ASSERT_EQ(got.size(), 2u);
    EXPECT_NE(got[0].code, 0);
    EXPECT_TRUE(got[1].release);
  }
}

// The fault the rule mends: the pause that Ctrl+Alt+S takes survives S let go last, and the next
// key ends it and is used up.
TEST(PcKeyboard, APauseTakenByItsStandInLastsUntilTheNextKey) {
  PcKeyboard keyboard;
  FakeTerminal terminal;
  for (const KeyEvent& event :
       events_for(keyboard, {letter('s', ctrl_alt), modifier_key(pc_key::ctrl, ctrl_alt, true),
                             modifier_key(pc_key::alt, alt, true), letter('s', 0, true), letter('5', 0),
                             letter('5', 0, true), letter('6', 0)}))
    terminal.key(event);
  Console console{terminal};
  Interruptions interruptions{console};
  console.set_keyboard_hook(&interruptions);
  console.set_break_check(&interruptions);
  console.keyboard().pump(std::chrono::milliseconds{0});  // the pause's press
  console.check_break();                                  // held until a key ends the pause
  EXPECT_FALSE(interruptions.paused());
  EXPECT_EQ(console.keyboard().take(), char_key('6')) << "the 5 ended the pause, used up";
}

TEST(PcKeyboard, ComposesAltWithKeypadDigitsOnAltsRelease) {
  PcKeyboard keyboard;
  constexpr KeyId six = keypad_key('6');
  constexpr KeyId five = keypad_key('5');
  const std::vector<KeyEvent> got = events_for(keyboard, {modifier_key(pc_key::alt, alt, false),
                                                          {six, alt, false},
                                                          {six, alt, true},
                                                          {five, alt, false},
                                                          modifier_key(pc_key::alt, 0, true)});
  ASSERT_EQ(got.size(), 6u);  // each key's own, and the character after Alt's release
  EXPECT_EQ(got.back(), (KeyEvent{.code = 65}));
}

TEST(KeyEventList, ThrowsAwayTheKeysTypedAheadButNotABreak) {
  KeyEventList list;
  list.add(char_key('a'));
  list.add(break_press);
  list.add(release_of(break_press));
  list.add(PcKeyEvents{char_key('b'), char_key('c')});
  list.discard_typed_ahead();
  EXPECT_EQ(list.take(), break_press);
  EXPECT_TRUE(list.empty());
}

TEST(KeyEventList, ThrowsAwayKeysAtTheNoticeAndNotesTheBreak) {
  KeyEventList list;
  list.add(PcKeyEvents{release_of(named_key(PcKey::alt)), KeyEvent{.code = 130}}, true);
  list.add(char_key('a'), true);
  EXPECT_TRUE(list.empty());
  EXPECT_FALSE(list.break_at_notice());
  list.add(release_of(break_press), true);  // no press
  EXPECT_FALSE(list.break_at_notice());
  list.add(break_press, true);
  EXPECT_TRUE(list.empty());
  EXPECT_TRUE(list.break_at_notice());
  EXPECT_TRUE(list.take_break_at_notice());
  EXPECT_FALSE(list.break_at_notice());
  list.add(char_key('a'));
  EXPECT_EQ(list.take(), char_key('a'));
}

}  // namespace
}  // namespace tivora
