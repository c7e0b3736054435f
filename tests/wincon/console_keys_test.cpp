#include "wincon/console_keys.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace tivora {
namespace {

namespace cc = console_control;
namespace vk = virtual_key;

// Bits of a record's state field, joined with | where several keys are held. They are the
// console's own bits, not the modifier bits of a KeyEvent.
constexpr std::uint32_t lctrl = cc::left_ctrl;
constexpr std::uint32_t lalt = cc::left_alt;
constexpr std::uint32_t shift = cc::shift;
constexpr std::uint32_t grey = cc::enhanced;

// One record and what it must give. The record's fields are: pressed or released, virtual key,
// scan code, character, state bits. An empty event means that the record gives nothing at all.
struct KeyCase {
  const char* what;
  ConsoleKeyRecord record;
  std::optional<KeyEvent> event;
};

// Takes the modifiers before the grey flag, while KeyEvent has grey first, so that the rarer flag
// can be left out. The last field, false, makes it a press.
KeyEvent press(std::uint8_t code, std::uint8_t key, std::uint8_t modifiers = 0, bool is_grey = false) {
  return KeyEvent{code, key, is_grey, modifiers, false};
}

// Records as consoles give them (the real console and the one a terminal emulator feeds), with
// the press a PC keyboard gives for the same key.
const KeyCase key_cases[] = {
    {"a", {true, 'A', 0x1E, u'a', 0}, press('a', 0x1E)},
    {"Shift+A", {true, 'A', 0x1E, u'A', shift}, press('A', 0x1E, modifier::shift)},
    {"Caps Lock a", {true, 'A', 0x1E, u'A', cc::caps_lock}, press('A', 0x1E)},
    {"Ctrl+C is the key, not a signal", {true, 'C', 0x2E, 3, lctrl}, press(3, 0x2E, modifier::ctrl)},
    {"Ctrl+H", {true, 'H', 0x23, 8, lctrl}, press(8, 0x23, modifier::ctrl)},
    {"Ctrl+] with no character in the record",
     {true, 0xDD, 0x1B, 0, cc::right_ctrl},
     press(29, 0x1B, modifier::ctrl)},
    {"Ctrl+6", {true, '6', 0x07, 0x1E, lctrl | shift}, press(30, 0x07, modifier::ctrl | modifier::shift)},
    {"Ctrl+2 gives code 0", {true, '2', 0x03, 0, lctrl}, press(0, 0x03, modifier::ctrl)},
    {"Alt+X gives code 0", {true, 'X', 0x2D, u'x', lalt}, press(0, 0x2D, modifier::alt)},
    {"AltGr's character is typed without Ctrl and Alt",
     {true, 'Q', 0x10, u'@', cc::right_alt | lctrl},
     press('@', 0x10)},
    {"Enter", {true, vk::enter, 0x1C, 13, 0}, press(13, 0x1C)},
    {"Ctrl+Enter", {true, vk::enter, 0x1C, 10, lctrl}, press(10, 0x1C, modifier::ctrl)},
    {"keypad Enter", {true, vk::enter, 0x1C, 13, grey}, press(13, 0x1C, 0, true)},
    {"Esc, also where the record has no character", {true, vk::escape, 0x01, 0, 0}, press(27, 0x01)},
    {"Backspace", {true, vk::back, 0x0E, 8, 0}, press(8, 0x0E)},
    {"Ctrl+Backspace", {true, vk::back, 0x0E, 127, lctrl}, press(127, 0x0E, modifier::ctrl)},
    {"Tab", {true, vk::tab, 0x0F, 9, 0}, press(9, 0x0F)},
    {"Shift+Tab", {true, vk::tab, 0x0F, 9, shift}, press(0, 0x0F, modifier::shift)},
    {"grey Left", {true, vk::left, 0x4B, 0, grey}, press(0xE0, 0x4B, 0, true)},
    {"Ctrl+grey Right", {true, vk::right, 0x4D, 0, grey | lctrl}, press(0xE0, 0x4D, modifier::ctrl, true)},
    {"keypad Home without Num Lock", {true, vk::home, 0x47, 0, 0}, press(0, 0x47)},
    {"keypad 5 without Num Lock", {true, vk::clear, 0x4C, 0, 0}, press(0, 0x4C)},
    {"keypad 7 with Num Lock", {true, vk::numpad_0 + 7, 0x47, u'7', cc::num_lock}, press('7', 0x47)},
    {"keypad /", {true, vk::divide, 0x35, u'/', grey}, press('/', 0x35, 0, true)},
    {"grey Delete", {true, vk::del, 0x53, 0, grey}, press(0xE0, 0x53, 0, true)},
    {"F1", {true, vk::f1, 0x3B, 0, 0}, press(0, 0x3B)},
    {"F12", {true, vk::f12, 0x58, 0, 0}, press(0, 0x58)},
    {"a character with no key", {true, 0, 0, u'\u00E9', 0}, press(0x82, pc_key::other_character)},
    {"Alt with a character with no key is no Break",
     {true, 0, 0, u'\u00E9', lalt},
     press(0, pc_key::other_character, modifier::alt)},
    {"a character off the code page", {true, 0, 0, u'\u20AC', 0}, std::nullopt},
    {"Pause is the pause", {true, vk::pause, 0x45, 0, 0}, press(0, pc_key::num_lock, modifier::ctrl)},
    {"Ctrl+Break is the Break",
     {true, vk::cancel, 0x46, 0, lctrl | grey},
     press(0, pc_key::scroll_lock, modifier::ctrl)},
    {"Ctrl+Alt+B stands for the Break",
     {true, 'B', 0x30, 2, lctrl | lalt},
     press(0, pc_key::scroll_lock, modifier::ctrl)},
    {"Ctrl+Alt+S stands for the pause",
     {true, 'S', 0x1F, 0x13, lctrl | lalt},
     press(0, pc_key::num_lock, modifier::ctrl)},
    {"Ctrl+Alt+P stands for Ctrl+Print Screen",
     {true, 'P', 0x19, 0x10, lctrl | lalt},
     press(0, pc_key::print_screen, modifier::ctrl, true)},
    {"Ctrl+Print Screen",
     {true, vk::snapshot, 0x37, 0, lctrl | grey},
     press(0, pc_key::print_screen, modifier::ctrl, true)},
    {"right Shift", {true, vk::shift, 0x36, 0, shift}, press(0, pc_key::right_shift, modifier::shift)},
    {"right Ctrl",
     {true, vk::control, 0x1D, 0, cc::right_ctrl | grey},
     press(0, pc_key::ctrl, modifier::ctrl, true)},
    {"Scroll Lock", {true, vk::scroll, 0x46, 0, cc::scroll_lock}, press(0, pc_key::scroll_lock)},
    {"a release", {false, 'A', 0x1E, u'a', 0}, KeyEvent{'a', 0x1E, false, 0, true}},
    {"a Windows key", {true, 0x5B, 0x5B, 0, grey}, std::nullopt},
    {"half of a surrogate pair", {true, 0, 0, 0xD83D, 0}, std::nullopt},
};

TEST(ConsoleKeys, RecordsBecomeThePcKeyEvents) {
  for (const KeyCase& c : key_cases) {
    SCOPED_TRACE(c.what);
    // A new translator for each row: a Ctrl or Alt or a Break seen in one row must not change the
    // result of the next.
    ConsoleKeys keys;
    const ConsoleKeys::Events events = keys.follow(c.record);
    EXPECT_EQ(events.key, c.event);
    // A single record never completes an Alt and keypad sequence, so no row may give a composed
    // character.
    EXPECT_FALSE(events.composed);
  }
}

// Only the Break leaves code 0 with key 0 in the queue; no record may look like it, and only the
// Break's own forms give the Break.
TEST(ConsoleKeys, NoOtherRecordLooksLikeTheBreak) {
  // Held keys in the combinations that change a key's meaning, among them right Alt with left
  // Ctrl, which is how AltGr is reported.
  const std::uint32_t states[] = {0,    shift,        lctrl,       lalt, lctrl | lalt, cc::right_alt | lctrl,
                                  grey, grey | lctrl, cc::num_lock};
  // No character, a letter, the control code of Ctrl+C, a character code page 437 has, and one it
  // lacks.
  const char16_t characters[] = {0, u'a', 3, u'\u00E9', u'\u20AC'};
  // Covers 256 virtual keys, 9 states, 5 characters and 2 scan codes, 23040 records. Inside the
  // loop vk is this number, yet vk:: still names the namespace, because a name before :: is not
  // looked up among variables.
  for (unsigned vk = 0; vk < 256; ++vk) {
    for (const std::uint32_t state : states) {
      for (const char16_t character : characters) {
        for (const std::uint16_t scan : {std::uint16_t{0}, std::uint16_t{0x1E}}) {
          ConsoleKeys keys;
          const auto event = keys.follow({true, static_cast<std::uint16_t>(vk), scan, character, state}).key;
          // Records with no PC key or character give no event and cannot be mistaken for a Break.
          if (!event) continue;
          EXPECT_FALSE(is_queued_break(*event)) << vk << " " << state << " " << int(character);
          // Ctrl+Break, Ctrl+Pause, Ctrl+Scroll Lock and the stand-in Ctrl+Alt+B (either Alt).
          const bool ctrl = (state & lctrl) != 0;
          const bool alt = (state & (lalt | cc::right_alt)) != 0;
          // The cancel key is a Break form in every state, Pause and Scroll Lock only with Ctrl,
          // and B only with Ctrl and Alt. The check runs one way: an event that is a Break must
          // come from one of these forms. That the forms do give a Break is for the table above.
          const bool break_form = vk == vk::cancel || ((vk == vk::pause || vk == vk::scroll) && ctrl) ||
                                  (vk == 'B' && ctrl && alt);
          if (is_break_key(*event)) {
            EXPECT_TRUE(break_form) << vk << " " << state << " " << int(character);
          }
        }
      }
    }
  }
}

// Gathers only what was typed: presses that carry a character, and composed characters. Releases
// and keys with code 0, such as Alt or a keypad cursor key, are left out. For one record the key
// comes before the composed character.
std::vector<KeyEvent> follow_all(ConsoleKeys& keys, std::initializer_list<ConsoleKeyRecord> records) {
  std::vector<KeyEvent> out;
  for (const ConsoleKeyRecord& record : records) {
    const auto events = keys.follow(record);
    if (events.key && !events.key->release && events.key->code != 0) out.push_back(*events.key);
    if (events.composed) out.push_back(*events.composed);
  }
  return out;
}

TEST(ConsoleKeys, AltWithKeypadDigitsComposesOnAltsReleaseOnce) {
  // Alt, keypad 1 and 3 (as the cursor keys they are without Num Lock, and as digits with it),
  // and the release of Alt, which the console gives the character it composed itself.
  for (const std::uint32_t lock : {0u, cc::num_lock}) {
    SCOPED_TRACE(lock);
    // Num Lock changes the virtual key but not the scan code: keypad 1 is End or the digit, with
    // 0x4F both times.
    const std::uint16_t one = lock != 0 ? vk::numpad_0 + 1 : vk::end;
    const std::uint16_t three = lock != 0 ? vk::numpad_0 + 3 : vk::next;
    ConsoleKeys keys;
    const auto typed = follow_all(keys, {
                                            {true, vk::menu, 0x38, 0, lalt | lock},
                                            {true, one, 0x4F, 0, lalt | lock},
                                            {false, one, 0x4F, 0, lalt | lock},
                                            {true, three, 0x51, 0, lalt | lock},
                                            {false, three, 0x51, 0, lalt | lock},
                                            {false, vk::menu, 0x38, u'\u203C', lock},
                                        });
    // 1 and 3 make 1 * 10 + 3 = 13. The release of Alt has a character of its own in its record;
    // were it typed as well, there would be two entries here.
    ASSERT_EQ(typed.size(), 1u);
    EXPECT_EQ(typed[0].code, 13);
  }
}

TEST(ConsoleKeys, ABreakReportedAsKeyAndAsSignalCountsOnce) {
  const ConsoleKeyRecord key{true, vk::cancel, 0x46, 0, lctrl | grey};
  const ConsoleKeyRecord signal = break_signal_record();
  const ConsoleKeyRecord letter{true, 'A', 0x1E, u'a', 0};
  const ConsoleKeyRecord ctrl{true, vk::control, 0x1D, 0, lctrl};
  // Runs one sequence through a new translator and counts the Break presses by their key, so that
  // the letter and the Ctrl in between add nothing.
  const auto breaks = [](std::initializer_list<ConsoleKeyRecord> records) {
    ConsoleKeys keys;
    int count = 0;
    for (const auto& record : records) {
      const auto events = keys.follow(record);
      if (events.key && events.key->key == pc_key::scroll_lock && !events.key->release) ++count;
    }
    return count;
  };
  EXPECT_EQ(breaks({key, signal}), 1);
  // The two reports may come in either order, and the press of Ctrl between them does not part
  // them.
  EXPECT_EQ(breaks({signal, ctrl, key}), 1);
  // A signal is paired with one key only: after the first pair the next key counts again, so four
  // records make two Breaks.
  EXPECT_EQ(breaks({key, signal, key, signal}), 2);
  // The letter ends the wait for a matching report, so the second signal is a Break of its own.
  EXPECT_EQ(breaks({signal, letter, signal}), 2);
  EXPECT_EQ(breaks({key, key}), 2);  // two presses of the key itself are two breaks
}

TEST(ConsoleKeys, AStandInsLetterLetGoLastIsTheRealKeysRelease) {
  // Ctrl+Alt+S, then Ctrl, Alt and S let go: S's release is the Pause key's, which has none.
  ConsoleKeys keys;
  std::vector<KeyEvent> events;
  for (const ConsoleKeyRecord& record :
       {ConsoleKeyRecord{true, 'S', 0x1F, 0, lctrl | lalt},
        ConsoleKeyRecord{false, vk::control, 0x1D, 0, lalt}, ConsoleKeyRecord{false, vk::menu, 0x38, 0, 0},
        ConsoleKeyRecord{false, 'S', 0x1F, u's', 0}}) {
    if (const auto event = keys.follow(record).key) events.push_back(*event);
  }
  KeyEvent ctrl_up = press(0, pc_key::ctrl, modifier::alt);
  ctrl_up.release = true;
  KeyEvent alt_up = press(0, pc_key::alt);
  alt_up.release = true;
  EXPECT_EQ(events, (std::vector<KeyEvent>{pause_press, ctrl_up, alt_up}));
}

TEST(ConsoleKeys, TheCtrlCSignalIsCtrlC) {
  ConsoleKeys keys;
  // The signal gives the same event as the row for Ctrl+C in the table: code 3, key 0x2E, Ctrl.
  EXPECT_EQ(keys.follow(ctrl_c_signal_record()).key, press(3, 0x2E, modifier::ctrl));
}

}  // namespace
}  // namespace tivora
