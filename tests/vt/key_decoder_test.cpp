#include "vt/key_decoder.hpp"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

namespace tivora {

void PrintTo(const KeyEvent& e, std::ostream* os) {
  *os << "{code " << int{e.code} << ", key 0x" << std::hex << int{e.key} << std::dec
      << (e.grey ? ", grey" : "") << ", modifiers " << int{e.modifiers} << (e.release ? ", release" : "")
      << "}";
}

namespace {

using Items = std::vector<DecodedInput>;

constexpr std::uint8_t none = 0;
constexpr std::uint8_t shift = modifier::shift;
constexpr std::uint8_t ctrl = modifier::ctrl;
constexpr std::uint8_t alt = modifier::alt;

// Make codes of the character keys the cases use.
constexpr std::uint8_t key_a = 0x1E, key_b = 0x30, key_c = 0x2E, key_h = 0x23, key_j = 0x24, key_o = 0x18,
                       key_p = 0x19, key_x = 0x2D, key_z = 0x2C, key_1 = 0x02, key_5 = 0x06, key_7 = 0x08,
                       key_backslash = 0x2B, key_left_bracket = 0x1A, key_right_bracket = 0x1B,
                       key_slash = 0x35, key_grave = 0x29;
// A character the US layout has no key for.
constexpr std::uint8_t other = pc_key::other_character;

KeyEvent press(std::uint8_t code, std::uint8_t key, std::uint8_t modifiers = none) {
  return {code, key, false, modifiers, false};
}
KeyEvent release(KeyEvent event) {
  event.release = true;
  return event;
}
// A grey cursor or editing key: 0xE0, or 0 with Alt.
KeyEvent grey(std::uint8_t key, std::uint8_t modifiers = none) {
  return {static_cast<std::uint8_t>((modifiers & alt) != 0 ? 0 : 0xE0), key, true, modifiers, false};
}
KeyEvent grey_press(std::uint8_t code, std::uint8_t key, std::uint8_t modifiers = none) {
  return {code, key, true, modifiers, false};
}
KeyEvent function_key(int n, std::uint8_t modifiers = none) {
  const auto key = static_cast<std::uint8_t>(n <= 10 ? pc_key::f1 + n - 1 : pc_key::f11 + n - 11);
  return press(0, key, modifiers);
}

const KeyEvent break_event = press(0, pc_key::scroll_lock, ctrl);
const KeyEvent pause_event = press(0, pc_key::num_lock, ctrl);
const KeyEvent echo_event = grey_press(0, pc_key::print_screen, ctrl);

// Everything the bytes give, the wait for more bytes expired at the end.
Items decode(std::string_view bytes) {
  KeyDecoder decoder;
  decoder.feed(bytes);
  decoder.expire_partial();
  Items items;
  while (auto item = decoder.next()) items.push_back(*item);
  return items;
}

std::vector<KeyEvent> keys_of(const Items& items) {
  std::vector<KeyEvent> keys;
  for (const DecodedInput& item : items) {
    if (const auto* key = std::get_if<KeyEvent>(&item)) keys.push_back(*key);
  }
  return keys;
}

std::vector<KeyEvent> decode_keys(std::string_view bytes) {
  const Items items = decode(bytes);
  const std::vector<KeyEvent> keys = keys_of(items);
  EXPECT_EQ(keys.size(), items.size()) << "replies among the keys";
  return keys;
}

struct KeyCase {
  std::string bytes;
  std::vector<KeyEvent> expected;
};

void expect_cases(const std::vector<KeyCase>& cases) {
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.bytes));
    EXPECT_EQ(decode_keys(c.bytes), c.expected);
  }
}

TEST(KeyDecoderTest, CursorAndEditingKeysInEveryForm) {
  expect_cases({
      {"\x1b[A", {grey(pc_key::up)}},       {"\x1bOA", {grey(pc_key::up)}},
      {"\x1b[B", {grey(pc_key::down)}},     {"\x1bOB", {grey(pc_key::down)}},
      {"\x1b[C", {grey(pc_key::right)}},    {"\x1bOC", {grey(pc_key::right)}},
      {"\x1b[D", {grey(pc_key::left)}},     {"\x1bOD", {grey(pc_key::left)}},
      {"\x1b[H", {grey(pc_key::home)}},     {"\x1bOH", {grey(pc_key::home)}},
      {"\x1b[1~", {grey(pc_key::home)}},    {"\x1b[7~", {grey(pc_key::home)}},
      {"\x1b[F", {grey(pc_key::end)}},      {"\x1bOF", {grey(pc_key::end)}},
      {"\x1b[4~", {grey(pc_key::end)}},     {"\x1b[8~", {grey(pc_key::end)}},
      {"\x1b[2~", {grey(pc_key::insert)}},  {"\x1b[3~", {grey(pc_key::del)}},
      {"\x1b[5~", {grey(pc_key::page_up)}}, {"\x1b[6~", {grey(pc_key::page_down)}},
  });
}

// What each terminal sends for the editor's keys with the keypad in local mode (as a shell
// leaves it) and in transmit mode (DECCKM and DECKPAM, as terminfo's smkx sets them and the
// terminal adapter does), and what the decoder makes of it.
TEST(KeyDecoderTest, TheEditorsKeysFromEveryTerminalInBothKeypadModes) {
  constexpr std::size_t key_count = 12;
  const std::array<const char*, key_count> names{"Home",  "End",  "Insert",    "Delete", "Up",  "Down",
                                                 "Right", "Left", "Backspace", "Enter",  "Esc", "Tab"};
  const std::array<KeyEvent, key_count> wanted{
      grey(pc_key::home),       grey(pc_key::end),         grey(pc_key::insert),
      grey(pc_key::del),        grey(pc_key::up),          grey(pc_key::down),
      grey(pc_key::right),      grey(pc_key::left),        press(8, pc_key::backspace),
      press(13, pc_key::enter), press(27, pc_key::escape), press(9, pc_key::tab)};
  struct Terminal {
    const char* name;
    std::array<std::string_view, key_count> bytes;
  };
  // Backspace, Enter, Esc and Tab are the same everywhere outside the kitty protocol.
  const Terminal terminals[] = {
      {"xterm, alacritty, kitty (legacy), local",
       {"\x1b[H", "\x1b[F", "\x1b[2~", "\x1b[3~", "\x1b[A", "\x1b[B", "\x1b[C", "\x1b[D", "\x7f", "\r",
        "\x1b", "\t"}},
      {"xterm, alacritty, kitty (legacy), transmit",
       {"\x1bOH", "\x1bOF", "\x1b[2~", "\x1b[3~", "\x1bOA", "\x1bOB", "\x1bOC", "\x1bOD", "\x7f", "\r",
        "\x1b", "\t"}},
      {"kitty keyboard protocol, either mode",
       {"\x1b[H", "\x1b[F", "\x1b[2~", "\x1b[3~", "\x1b[A", "\x1b[B", "\x1b[C", "\x1b[D", "\x1b[127u",
        "\x1b[13u", "\x1b[27u", "\x1b[9u"}},
      {"st, transmit",
       {"\x1b[1~", "\x1b[4~", "\x1b[2~", "\x1b[3~", "\x1bOA", "\x1bOB", "\x1bOC", "\x1bOD", "\x7f", "\r",
        "\x1b", "\t"}},
      {"tmux, Linux console, local",
       {"\x1b[1~", "\x1b[4~", "\x1b[2~", "\x1b[3~", "\x1b[A", "\x1b[B", "\x1b[C", "\x1b[D", "\x7f", "\r",
        "\x1b", "\t"}},
      {"tmux, Linux console, transmit",
       {"\x1b[1~", "\x1b[4~", "\x1b[2~", "\x1b[3~", "\x1bOA", "\x1bOB", "\x1bOC", "\x1bOD", "\x7f", "\r",
        "\x1b", "\t"}},
  };
  for (const Terminal& terminal : terminals) {
    for (std::size_t key = 0; key < key_count; ++key) {
      EXPECT_EQ(decode_keys(terminal.bytes[key]), std::vector<KeyEvent>{wanted[key]})
          << terminal.name << ": " << names[key];
    }
  }
  // In transmit mode the keypad's keys come in their application forms (xterm, alacritty and
  // tmux; st with its Num Lock mode off): they type what they type in local mode.
  expect_cases({
      {"\x1bOM", {grey_press(13, pc_key::enter)}},
      {"\x1bOq", {press('1', pc_key::end)}},
      {"\x1bOy", {press('9', pc_key::page_up)}},
      {"\x1bOp", {press('0', pc_key::insert)}},
      {"\x1bOn", {press('.', pc_key::del)}},
      {"\x1bOm", {press('-', pc_key::keypad_minus)}},
      {"\x1bOk", {press('+', pc_key::keypad_plus)}},
      {"\x1bOj", {press('*', pc_key::print_screen)}},
      {"\x1bOo", {grey_press('/', 0x35)}},
  });
  // st in local mode: Home and End as above, Insert as "set insert mode", and Delete as "CSI P",
  // which is the kitty protocol's F1 and stays so. That is why the adapter uses transmit mode.
  expect_cases({
      {"\x1b[H", {grey(pc_key::home)}},
      {"\x1b[4~", {grey(pc_key::end)}},
      {"\x1b[4h", {grey(pc_key::insert)}},
      {"\x1b[P", {function_key(1)}},
      {"\x1b[4;1h", {}},
      {"\x1b[?4h", {}},
  });
}

TEST(KeyDecoderTest, ModifiedCursorKeys) {
  expect_cases({
      {"\x1b[1;5D", {grey(pc_key::left, ctrl)}},
      {"\x1b[1;5C", {grey(pc_key::right, ctrl)}},
      {"\x1b[1;5H", {grey(pc_key::home, ctrl)}},
      {"\x1b[1;5F", {grey(pc_key::end, ctrl)}},
      {"\x1b[5;5~", {grey(pc_key::page_up, ctrl)}},
      {"\x1b[6;5~", {grey(pc_key::page_down, ctrl)}},
      {"\x1b[1;2A", {grey(pc_key::up, shift)}},
      {"\x1b[1;3D", {grey(pc_key::left, alt)}},
      {"\x1b[1;4B", {grey(pc_key::down, shift | alt)}},
      {"\x1b[1;6C", {grey(pc_key::right, shift | ctrl)}},
      {"\x1b[3;8~", {grey(pc_key::del, shift | alt | ctrl)}},
      {"\x1b[2;9~", {grey(pc_key::insert)}},  // Meta alone is no PC modifier
      // rxvt
      {"\x1bOd", {grey(pc_key::left, ctrl)}},
      {"\x1bOc", {grey(pc_key::right, ctrl)}},
      {"\x1b[a", {grey(pc_key::up, shift)}},
      {"\x1b[7$", {grey(pc_key::home, shift)}},
      {"\x1b[8^", {grey(pc_key::end, ctrl)}},
      {"\x1b[5@", {grey(pc_key::page_up, ctrl | shift)}},
      {"\x1b\x1b[A", {grey(pc_key::up, alt)}},
      {"\x1b\x1bOD", {grey(pc_key::left, alt)}},
  });
}

TEST(KeyDecoderTest, FunctionKeysInEveryForm) {
  expect_cases({
      {"\x1bOP", {function_key(1)}},
      {"\x1b[11~", {function_key(1)}},
      {"\x1b[[A", {function_key(1)}},
      {"\x1b[P", {function_key(1)}},
      {"\x1b[1;2P", {function_key(1, shift)}},
      {"\x1bO5P", {function_key(1, ctrl)}},
      {"\x1b[11^", {function_key(1, ctrl)}},
      {"\x1bOQ", {function_key(2)}},
      {"\x1b[12~", {function_key(2)}},
      {"\x1b[[B", {function_key(2)}},
      {"\x1b[1;5Q", {function_key(2, ctrl)}},
      {"\x1bOR", {function_key(3)}},
      {"\x1b[13~", {function_key(3)}},
      {"\x1b[[C", {function_key(3)}},
      {"\x1b[1;2R", {function_key(3, shift)}},
      {"\x1bOS", {function_key(4)}},
      {"\x1b[14~", {function_key(4)}},
      {"\x1b[[D", {function_key(4)}},
      {"\x1b[1;3S", {function_key(4, alt)}},
      {"\x1b[15~", {function_key(5)}},
      {"\x1b[[E", {function_key(5)}},
      {"\x1b[15;5~", {function_key(5, ctrl)}},
      {"\x1b[17~", {function_key(6)}},
      {"\x1b[18;2~", {function_key(7, shift)}},
      {"\x1b[19~", {function_key(8)}},
      {"\x1b[20;3~", {function_key(9, alt)}},
      {"\x1b[21~", {function_key(10)}},
      {"\x1b[23;2~", {function_key(11, shift)}},
      {"\x1b[24;7~", {function_key(12, alt | ctrl)}},
      {"\x1b[24$", {function_key(12, shift)}},
  });
}

TEST(KeyDecoderTest, KeysWithoutACharacter) {
  expect_cases({
      {"\x1b[Z", {press(0, pc_key::tab, shift)}},
      {"\x1b[E", {press(0, pc_key::keypad_5)}},
      {"\x1bOE", {press(0, pc_key::keypad_5)}},
      {"\x1b[G", {press(0, pc_key::keypad_5)}},
      {"\x1bOu", {press(0, pc_key::keypad_5)}},
      {"\x1b[1;5E", {press(0, pc_key::keypad_5, ctrl)}},
  });
}

TEST(KeyDecoderTest, ControlBytes) {
  expect_cases({
      {"\r", {press(13, pc_key::enter)}},
      {"\t", {press(9, pc_key::tab)}},
      {"\x7f", {press(8, pc_key::backspace)}},
      {std::string("\x08"), {press(8, key_h, ctrl)}},  // Ctrl+H or Ctrl+Backspace
      {"\n", {press(10, key_j, ctrl)}},
      {"\x01", {press(1, key_a, ctrl)}},
      {"\x02", {press(2, key_b, ctrl)}},
      {"\x03", {press(3, key_c, ctrl)}},
      {"\x1a", {press(26, key_z, ctrl)}},
      {std::string(1, '\0'), {press(0, pc_key::digit_2, ctrl)}},
      {"\x1c", {press(28, key_backslash, ctrl)}},
      {"\x1d", {press(29, key_right_bracket, ctrl)}},
      {"\x1e", {press(30, pc_key::digit_6, ctrl)}},
      {"\x1f", {press(31, pc_key::minus, ctrl)}},
      {"\x1b", {press(27, pc_key::escape)}},  // Esc or Ctrl+[, once the wait expired
  });
}

TEST(KeyDecoderTest, TypedCharactersCarryTheirUsKey) {
  expect_cases({
      {"a", {press('a', key_a)}},
      {"A", {press('A', key_a, shift)}},
      {"1", {press('1', key_1)}},
      {"!", {press('!', key_1, shift)}},
      {"~", {press('~', key_grave, shift)}},
      {"/", {press('/', key_slash)}},
      {" ", {press(' ', pc_key::space)}},
      {"=", {press('=', pc_key::equals)}},
      {"_", {press('_', pc_key::minus, shift)}},
      {"\xc3\xa4", {press(132, other)}},       // ä
      {"\xc3\x9f", {press(0xE1, other)}},      // ß
      {"\xe2\x94\x80", {press(0xC4, other)}},  // ─
      {"\xe2\x95\x94", {press(0xC9, other)}},  // ╔
      {"\xe2\x96\x88", {press(0xDB, other)}},  // █
      {"\xc2\xa0", {press(0xFF, other)}},      // no-break space
      {"\xe2\x82\xac", {}},                    // € is not on the code page
      {"\xf0\x9f\x98\x80", {}},                // nor is any emoji
  });
}

TEST(KeyDecoderTest, AltKeysAsEscapePrefixOrC1) {
  expect_cases({
      {"\x1b"
       "a",
       {press(0, key_a, alt)}},
      {"\x1b"
       "A",
       {press(0, key_a, alt | shift)}},
      {"\x1b"
       "5",
       {press(0, key_5, alt)}},
      {"\x1b-", {press(0, pc_key::minus, alt)}},
      {"\x1b=", {press(0, pc_key::equals, alt)}},
      {"\x1b\r", {press(0, pc_key::enter, alt)}},
      {"\x1b\x7f", {press(0, pc_key::backspace, alt)}},
      {"\x1b\t", {press(0, pc_key::tab, alt)}},
      {"\x1b\x01", {press(0, key_a, ctrl | alt)}},
      {"\x1b\x1b", {press(0, pc_key::escape, alt)}},
      {"\x1b\xc3\xa4", {press(0, other, alt)}},
      {"\xc2\x81", {press(0, key_a, ctrl | alt)}},  // bit 7 set on Ctrl+A
      {"\xc2\x9b", {press(0, pc_key::escape, alt)}},
      {"\x1b[", {press(0, key_left_bracket, alt)}},  // alone when the wait expired
      {"\x1bO", {press(0, key_o, alt | shift)}},
  });
}

TEST(KeyDecoderTest, ModifyOtherKeysTellsModifiedKeysApart) {
  expect_cases({
      {"\x1b[27;5;13~", {press(10, pc_key::enter, ctrl)}},
      {"\x1b[27;2;13~", {press(13, pc_key::enter, shift)}},
      {"\x1b[27;3;13~", {press(0, pc_key::enter, alt)}},
      {"\x1b[27;5;127~", {press(127, pc_key::backspace, ctrl)}},
      {"\x1b[27;5;8~", {press(127, pc_key::backspace, ctrl)}},
      {"\x1b[27;5;9~", {press(0, pc_key::tab, ctrl)}},
      {"\x1b[27;6;65~", {press(1, key_a, ctrl | shift)}},
      {"\x1b[27;5;49~", {press(0, key_1, ctrl)}},
      {"\x1b[27;5;50~", {press(0, pc_key::digit_2, ctrl)}},
      {"\x1b[27;5;32~", {press(0, pc_key::space, ctrl)}},
      {"\x1b[27;5;91~", {press(27, key_left_bracket, ctrl)}},
      {"\x1b[13;5u", {press(10, pc_key::enter, ctrl)}},  // the formatOtherKeys form
      {"\x1b[27;5~", {}},                                // no key code
  });
}

TEST(KeyDecoderTest, KittyTextKeys) {
  expect_cases({
      {"\x1b[97u", {press('a', key_a)}},
      {"\x1b[97;;97u", {press('a', key_a)}},
      {"\x1b[97;2;65u", {press('A', key_a, shift)}},
      {"\x1b[97:65;2;65u", {press('A', key_a, shift)}},
      {"\x1b[97;1:2;97u", {press('a', key_a)}},  // a repeat is a press
      {"\x1b[97;1:3u", {release(press('a', key_a))}},
      {"\x1b[97;5u", {press(1, key_a, ctrl)}},
      {"\x1b[99;5u", {press(3, key_c, ctrl)}},
      {"\x1b[97;6u", {press(1, key_a, ctrl | shift)}},
      {"\x1b[97;3u", {press(0, key_a, alt)}},
      {"\x1b[50;5u", {press(0, pc_key::digit_2, ctrl)}},
      {"\x1b[54;5u", {press(30, pc_key::digit_6, ctrl)}},
      {"\x1b[45;5u", {press(31, pc_key::minus, ctrl)}},
      {"\x1b[92;5u", {press(28, key_backslash, ctrl)}},
      {"\x1b[93;5u", {press(29, key_right_bracket, ctrl)}},
      {"\x1b[32;;32u", {press(' ', pc_key::space)}},
      // without associated text: Shift or Caps Lock make capitals
      {"\x1b[97;2u", {press('A', key_a, shift)}},
      {"\x1b[97;65u", {press('A', key_a)}},
      {"\x1b[97;66u", {press('a', key_a, shift)}},
      // a non-US layout: the text decides the code; non-ASCII characters have a key of their own
      {"\x1b[228;;228u", {press(132, other)}},
      {"\x1b[228;2;196u", {press(142, other, shift)}},
      {"\x1b[55;2;47u", {press('/', key_7, shift)}},  // Shift+7 on a German keyboard
      {"\x1b[233;;233u", {press(130, other)}},
      {"\x1b[101;;8364u", {}},  // € (AltGr+E) is not on the code page
      {"\x1b[97;;97:98u", {press('a', key_a), press('b', key_a)}},
  });
}

TEST(KeyDecoderTest, KittyReleasesRepeatTheirPress) {
  // The German Shift+7 types /; its release carries only the key and must give / again.
  EXPECT_EQ(decode_keys("\x1b[55;2;47u\x1b[55;2:3u\x1b[55;1:3u"),
            (std::vector<KeyEvent>{press('/', key_7, shift), release(press('/', key_7, shift)),
                                   release(press('7', key_7))}));
  EXPECT_EQ(decode_keys("\x1b[228;2;196u\x1b[228;1:3u"),
            (std::vector<KeyEvent>{press(142, other, shift), release(press(142, other))}));
  // A press the code page lacks has a release the code page lacks.
  EXPECT_EQ(decode_keys("\x1b[101;;8364u\x1b[101;1:3u"), std::vector<KeyEvent>{});
}

TEST(KeyDecoderTest, KittyFunctionalKeys) {
  expect_cases({
      {"\x1b[13u", {press(13, pc_key::enter)}},
      {"\x1b[13;5u", {press(10, pc_key::enter, ctrl)}},
      {"\x1b[13;3u", {press(0, pc_key::enter, alt)}},
      {"\x1b[13;1:3u", {release(press(13, pc_key::enter))}},
      {"\x1b[9u", {press(9, pc_key::tab)}},
      {"\x1b[9;2u", {press(0, pc_key::tab, shift)}},
      {"\x1b[127u", {press(8, pc_key::backspace)}},
      {"\x1b[127;5u", {press(127, pc_key::backspace, ctrl)}},
      {"\x1b[127;3u", {press(0, pc_key::backspace, alt)}},
      {"\x1b[27u", {press(27, pc_key::escape)}},
      {"\x1b[27;3u", {press(0, pc_key::escape, alt)}},
      {"\x1b[1;1:3D", {release(grey(pc_key::left))}},
      {"\x1b[1;5:3D", {release(grey(pc_key::left, ctrl))}},
      {"\x1b[1;1:2A", {grey(pc_key::up)}},
      {"\x1b[5;1:3~", {release(grey(pc_key::page_up))}},
      {"\x1b[13;1:3~", {release(function_key(3))}},
      {"\x1b[1;1:4A", {}},  // no such event type
      // modifier keys: their own bit shows the state after the event
      {"\x1b[57441;2u", {press(0, pc_key::left_shift, shift)}},
      {"\x1b[57441;1:3u", {release(press(0, pc_key::left_shift))}},
      {"\x1b[57447;2u", {press(0, pc_key::right_shift, shift)}},
      {"\x1b[57442;5u", {press(0, pc_key::ctrl, ctrl)}},
      {"\x1b[57448;5u", {grey_press(0, pc_key::ctrl, ctrl)}},
      {"\x1b[57443;3u", {press(0, pc_key::alt, alt)}},
      {"\x1b[57449;3u", {grey_press(0, pc_key::alt, alt)}},
      {"\x1b[57453u", {grey_press(0, pc_key::alt)}},
      {"\x1b[57444;9u", {}},  // Super: no PC key
      // lock keys, Print Screen
      {"\x1b[57358;65u", {press(0, pc_key::caps_lock)}},
      {"\x1b[57359u", {press(0, pc_key::scroll_lock)}},
      {"\x1b[57360;129u", {press(0, pc_key::num_lock)}},
      {"\x1b[57360;1:3u", {release(press(0, pc_key::num_lock))}},
      {"\x1b[57361u", {grey_press(0, pc_key::print_screen)}},
      {"\x1b[57361;1:3u", {release(grey_press(0, pc_key::print_screen))}},
      // the keypad
      {"\x1b[57406;129;55u", {press('7', pc_key::home)}},
      {"\x1b[57399;129;48u", {press('0', pc_key::insert)}},
      {"\x1b[57409;129;46u", {press('.', pc_key::del)}},
      {"\x1b[57411;;42u", {press('*', pc_key::print_screen)}},
      {"\x1b[57412;;45u", {press('-', pc_key::keypad_minus)}},
      {"\x1b[57413;;43u", {press('+', pc_key::keypad_plus)}},
      {"\x1b[57410;;47u", {grey_press('/', key_slash)}},
      {"\x1b[57414u", {grey_press(13, pc_key::enter)}},
      {"\x1b[57414;5u", {grey_press(10, pc_key::enter, ctrl)}},
      {"\x1b[57417u", {press(0, pc_key::left)}},
      {"\x1b[57423;5u", {press(0, pc_key::home, ctrl)}},
      {"\x1b[57426u", {press(0, pc_key::del)}},
      {"\x1b[57427~", {press(0, pc_key::keypad_5)}},
      {"\x1b[1E", {press(0, pc_key::keypad_5)}},
      {"\x1b[57376u", {}},  // F13
  });
}

TEST(KeyDecoderTest, InterruptionKeysAndTheirStandIns) {
  expect_cases({
      {"\x1b\x02", {break_event}},
      {"\x1b\x13", {pause_event}},
      {"\x1b\x10", {echo_event}},
      {"\xc2\x82", {break_event}},
      {"\xc2\x93", {pause_event}},
      {"\x1b[27;7;98~", {break_event}},
      {"\x1b[27;7;112~", {echo_event}},
      {"\x1b[98;7u", {break_event}},
      {"\x1b[115;7u", {pause_event}},
      {"\x1b[112;7u", {echo_event}},
      {"\x1b[115;8u", {press(0, pc_key::num_lock, ctrl | shift)}},
      {"\x1b[98;7:3u", {}},  // Break has no release
      {"\x1b[115;7:3u", {}},
      {"\x1b[112;7:3u", {release(echo_event)}},
      // the real keys
      {"\x1b[57362u", {pause_event}},
      {"\x1b[57362;5u", {break_event}},
      {"\x1b[57362;3u", {press(0, pc_key::num_lock, ctrl | alt)}},
      {"\x1b[57362;7u", {press(0, pc_key::scroll_lock, ctrl | alt)}},
      {"\x1b[57362;1:3u", {}},
      {"\x1b[57362;5:3u", {}},
      {"\x1b[57359;5u", {press(0, pc_key::scroll_lock, ctrl)}},
      {"\x1b[57360;5u", {press(0, pc_key::num_lock, ctrl)}},
      {"\x1b[57361;5u", {echo_event}},
      // other Ctrl and Alt letters stay themselves
      {"\x1b\x03", {press(0, key_c, ctrl | alt)}},
      {"\x1b"
       "b",
       {press(0, key_b, alt)}},
      {"\x1b[98;5u", {press(2, key_b, ctrl)}},
  });
}

TEST(KeyDecoderTest, AStandInsLetterIsLetGoAsTheRealKeyWhateverGoesFirst) {
  // Ctrl and Alt let go before the letter: the letter's release is the real key's, none for the
  // Break and the pause, Print Screen's (without Ctrl now) for printer echo.
  const std::string ctrl_alt_up = "\x1b[57442;7:3u\x1b[57443;3:3u";
  const KeyEvent ctrl_up = release(press(0, pc_key::ctrl, ctrl | alt));
  const KeyEvent alt_up = release(press(0, pc_key::alt, alt));
  expect_cases({
      {"\x1b[115;7u" + ctrl_alt_up + "\x1b[115;1:3u", {pause_event, ctrl_up, alt_up}},
      {"\x1b[98;7u" + ctrl_alt_up + "\x1b[98;1:3u", {break_event, ctrl_up, alt_up}},
      {"\x1b[112;7u" + ctrl_alt_up + "\x1b[112;1:3u",
       {echo_event, ctrl_up, alt_up, release(grey_press(0, pc_key::print_screen, none))}},
      // Alt first, Ctrl still held: the echo key's own release.
      {"\x1b[112;7u\x1b[57443;7:3u\x1b[112;5:3u",
       {echo_event, release(press(0, pc_key::alt, ctrl | alt)), release(echo_event)}},
      // The letter pressed again without Ctrl and Alt is the letter, and so is its release.
      {"\x1b[115;7u" + ctrl_alt_up + "\x1b[115;1:3u\x1b[115u\x1b[115;1:3u",
       {pause_event, ctrl_up, alt_up, press('s', 0x1F), release(press('s', 0x1F))}},
  });
}

TEST(KeyDecoderTest, AltOrCtrlWithACharacterOfAnotherLayoutIsAKeyNotTheBreak) {
  // é, € and д have no US key; with Alt or Ctrl they give no code, and their key must still tell
  // them from the Break's empty entry in the queue.
  expect_cases({
      {"\x1b\xc3\xa9", {press(0, other, alt)}},
      {"\x1b[233;3u", {press(0, other, alt)}},
      {"\x1b[8364;3u", {press(0, other, alt)}},
      {"\x1b[1076;3u", {press(0, other, alt)}},
      {"\x1b[1076;3:3u", {release(press(0, other, alt))}},
      {"\x1b[233;5u", {press(0, other, ctrl)}},
      {"\x1b[233;7u", {press(0, other, ctrl | alt)}},
      {"\x1b[27;3;233~", {press(0, other, alt)}},
      {"\x1b[27;5;1076~", {press(0, other, ctrl)}},
      // the keypad's , and =, which the PC's keypad lacks
      {"\x1b[57416;3u", {press(0, pc_key::keypad_comma, alt)}},
      {"\x1b[57415;5u", {press(0, pc_key::keypad_equals, ctrl)}},
      {"\x1b\x1bOl", {press(0, pc_key::keypad_comma, alt)}},
  });
}

TEST(KeyDecoderTest, TerminalStringsAreDroppedWhole) {
  expect_cases({
      // a window title, a colour reply, a kitty graphics reply, DECRQSS and version replies
      {"\x1b]0;hello\ax", {press('x', key_x)}},
      {"\x1b]11;rgb:0000/0000/0000\ax", {press('x', key_x)}},
      {"\x1b]11;rgb:ffff/ffff/ffff\x1b\\x", {press('x', key_x)}},
      {"\x1b_Gi=1;OK\x1b\\x", {press('x', key_x)}},
      {"\x1bP1$r0m\x1b\\x", {press('x', key_x)}},
      {"\x1bP>|xterm(390)\x1b\\x", {press('x', key_x)}},
      {"\x1b^private\x1b\\x", {press('x', key_x)}},
      {"\x1bXstart of string\ax", {press('x', key_x)}},
      {"\x1b]4;1;rgb:cdcd/0000/0000\x1b\\\x1b]4;2;rgb:0000/cdcd/0000\ax", {press('x', key_x)}},
      // ST as U+009C; a byte 0x9C of a UTF-8 character (眼) ends nothing
      {"\x1b]0;t\xc2\x9cx", {press('x', key_x)}},
      {"\x1b]2;\xe7\x9c\xbc\xc3\xa9 ok\ax", {press('x', key_x)}},
      // broken off by a control byte, which counts; an ESC begins the next sequence
      {"\x1b]0;abc\rx", {press(13, pc_key::enter), press('x', key_x)}},
      {"\x1b]0;ab\x7f", {press(8, pc_key::backspace)}},
      {"\x1b]0;a\x03", {press(3, key_c, ctrl)}},
      {"\x1b]0;ab\x1b[A", {grey(pc_key::up)}},
      {"\x1b]\rx", {press(13, pc_key::enter), press('x', key_x)}},
      // an Esc typed just before a string
      {"\x1b\x1b]0;t\ax", {press(27, pc_key::escape), press('x', key_x)}},
      // cut off by the end of the wait: nothing; the introducer alone is its Alt key
      {"\x1b]0;hel", {}},
      {"\x1b]0;hel\x1b", {press(27, pc_key::escape)}},
      {"\x1b]", {press(0, key_right_bracket, alt)}},
      {"\x1bP", {press(0, key_p, alt | shift)}},
      {"\x1b_", {press(0, pc_key::minus, alt | shift)}},
      {"\x1b^", {press(0, pc_key::digit_6, alt | shift)}},
      {"\x1bX", {press(0, key_x, alt | shift)}},
      // the 8-bit introducer in UTF-8 is xterm's Alt with Ctrl+]
      {"\xc2\x9d"
       "x",
       {press(0, key_right_bracket, ctrl | alt), press('x', key_x)}},
  });
}

TEST(KeyDecoderTest, AStringIsDroppedAsItComesHoweverLongAndEndsAtAPause) {
  const std::string body(100000, 'a');
  KeyDecoder decoder;
  std::uint64_t fed = 0;
  for (const std::string& chunk : {std::string("\x1b]52;c;"), body}) {
    for (std::size_t at = 0; at < chunk.size(); at += 7) {
      const std::string_view piece = std::string_view(chunk).substr(at, 7);
      decoder.feed(piece);
      fed += piece.size();
      ASSERT_LE(fed - decoder.bytes_consumed(), 2u) << "held at " << fed;
    }
  }
  EXPECT_TRUE(decoder.holds_partial());
  EXPECT_EQ(decoder.next(), std::nullopt);
  decoder.feed(
      "\a"
      "x");
  EXPECT_EQ(decoder.next(), DecodedInput{press('x', key_x)});
  EXPECT_FALSE(decoder.holds_partial());

  // one that never ends is over when no byte came within the wait: the keys after it count
  decoder.feed("\x1b]0;" + body);
  decoder.expire_partial();
  EXPECT_FALSE(decoder.holds_partial());
  decoder.feed("12");
  EXPECT_EQ(decoder.next(), DecodedInput{press('1', key_1)});
  EXPECT_EQ(decoder.next(), DecodedInput{press('2', pc_key::digit_2)});
  EXPECT_EQ(decoder.bytes_consumed(), fed + 2 + 4 + body.size() + 2);
}

TEST(KeyDecoderTest, AltWithANumberOnTheKeypad) {
  const std::string alt_down = "\x1b[57443;3u";
  const std::string alt_up = "\x1b[57443;1:3u";
  auto keypad = [](const char* number) { return std::string("\x1b[") + number + ";131u"; };
  const std::vector<KeyEvent> keys =
      decode_keys(alt_down + keypad("57400") + keypad("57402") + keypad("57399") + alt_up);
  ASSERT_EQ(keys.size(), 6u);
  EXPECT_EQ(keys[1], press(0, pc_key::end, alt));
  EXPECT_EQ(keys[4], release(press(0, pc_key::alt)));
  EXPECT_EQ(keys[5], press(130, 0));

  // modulo 256, the keypad's cursor keys count as digits, Alt repeats do not break the number
  EXPECT_EQ(
      decode_keys(alt_down + keypad("57401") + keypad("57404") + alt_down + "\x1b[57423;3u" + alt_up).back(),
      press(1, 0));
  // a number 0, or another key between the digits, gives nothing
  EXPECT_EQ(decode_keys(alt_down + keypad("57399") + alt_up).back(), release(press(0, pc_key::alt)));
  EXPECT_EQ(decode_keys(alt_down + keypad("57400") + "\x1b[97;3u" + alt_up).back(),
            release(press(0, pc_key::alt)));
  EXPECT_EQ(decode_keys(alt_down + keypad("57400") + "\x1b[97;3u" + keypad("57402") + alt_up).back(),
            press(3, 0));
}

TEST(KeyDecoderTest, TerminalReplies) {
  EXPECT_EQ(decode("\x1b[?27u"), Items{KittyFlagsReply{27}});
  EXPECT_EQ(decode("\x1b[?u"), Items{KittyFlagsReply{0}});
  EXPECT_EQ(decode("\x1b[?62;22c"), Items{DeviceAttributesReply{}});
  // xterm's and WezTerm's list of features: more fields than any key has
  EXPECT_EQ(decode("\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c"), Items{DeviceAttributesReply{}});
  EXPECT_EQ(decode("\x1b[?65;4;6;18;22c"), Items{DeviceAttributesReply{}});
  EXPECT_EQ(decode("a\x1b[?31u\x1b[?1;2c"
                   "b"),
            (Items{press('a', key_a), KittyFlagsReply{31}, DeviceAttributesReply{}, press('b', key_b)}));
  EXPECT_EQ(decode("\x1b[>1;4000;0c"), Items{});  // secondary attributes
  EXPECT_EQ(decode("\x1b[12;40R"), Items{});      // shaped like a cursor report: no key
}

TEST(KeyDecoderTest, EscapeWaitsForTheTimeout) {
  KeyDecoder decoder;
  decoder.feed("\x1b");
  EXPECT_EQ(decoder.next(), std::nullopt);
  EXPECT_TRUE(decoder.holds_partial());
  decoder.expire_partial();
  EXPECT_FALSE(decoder.holds_partial());
  EXPECT_EQ(decoder.next(), DecodedInput{press(27, pc_key::escape)});

  // a sequence split across reads is one key
  decoder.feed("\x1b");
  decoder.feed("[1;");
  EXPECT_TRUE(decoder.holds_partial());
  decoder.feed("5D");
  EXPECT_EQ(decoder.next(), DecodedInput{grey(pc_key::left, ctrl)});
  EXPECT_FALSE(decoder.holds_partial());

  // an incomplete sequence is dropped whole when the wait expires
  decoder.feed("\x1b[1;5");
  decoder.expire_partial();
  EXPECT_EQ(decoder.next(), std::nullopt);
  EXPECT_FALSE(decoder.holds_partial());
  decoder.feed("\xc3");
  decoder.expire_partial();
  EXPECT_EQ(decoder.next(), std::nullopt);
  EXPECT_EQ(decoder.bytes_consumed(), 13u);
}

TEST(KeyDecoderTest, BrokenAndUnknownSequencesAreDroppedWhole) {
  expect_cases({
      {"\x1b[99~x", {press('x', key_x)}},
      {"\x1b[1;5Xx", {press('x', key_x)}},
      {"\x1b[5Ax", {press('x', key_x)}},
      {"\x1b[?2026;2$yx", {press('x', key_x)}},
      {"\x1b[<0;10;5Mx", {press('x', key_x)}},
      {"\x1b[1 qx", {press('x', key_x)}},
      {"\x1b[1;2?Ax", {press('x', key_x)}},
      {"\x1b[1:2:3:4:5:6:7:8:9ux", {press('x', key_x)}},
      {"\x1b[1;2;3;4;5ux", {press('x', key_x)}},
      {"\x1b[99999999999999999999;5Ax", {press('x', key_x)}},
      {"\x1bO5Zx", {press('x', key_x)}},
      {"\x1bOzx", {press('x', key_x)}},
      {"\x1b[[zx", {press('x', key_x)}},
      // broken off by a byte that cannot belong to a sequence: that byte counts
      {"\x1b[1;2\x03", {press(3, key_c, ctrl)}},
      {"\x1bO\x03", {press(3, key_c, ctrl)}},
      {"\x1b[[\x03", {press(3, key_c, ctrl)}},
      {"\x1b[1\x1b[A", {grey(pc_key::up)}},
      // pasted text is typing; the markers go
      {"\x1b[200~1a\x1b[201~", {press('1', key_1), press('a', key_a)}},
      // invalid UTF-8 goes, the byte that ends it stays
      {"\xff"
       "x",
       {press('x', key_x)}},
      {"\x80x", {press('x', key_x)}},
      {"\xc3(", {press('(', 0x0A, shift)}},
      {"\xe2\x94x", {press('x', key_x)}},
      {"\xc0\xafx", {press('x', key_x)}},
      {"\xed\xa0\x80x", {press('x', key_x)}},
      {"\xf4\x90\x80\x80x", {press('x', key_x)}},
      {"\x1b\xffx", {press('x', key_x)}},
  });
}

TEST(KeyDecoderTest, OverlongSequencesAreSkippedWithoutHoldingThem) {
  const std::string body(1000, '1');
  for (const std::string introducer : {"\x1b[", "\x1b\x1b[", "\x1bO"}) {
    SCOPED_TRACE(::testing::PrintToString(introducer));
    KeyDecoder decoder;
    std::uint64_t fed = 0;
    for (const std::string& chunk : {introducer, body, std::string(";"), body}) {
      for (const char byte : chunk) {
        decoder.feed(std::string_view(&byte, 1));
        ++fed;
        ASSERT_LE(fed - decoder.bytes_consumed(), KeyDecoder::max_sequence_length);
      }
      EXPECT_TRUE(decoder.holds_partial());
    }
    decoder.feed("~x");
    EXPECT_EQ(decoder.next(), DecodedInput{press('x', key_x)});
    EXPECT_EQ(decoder.next(), std::nullopt);
    EXPECT_FALSE(decoder.holds_partial());
  }

  KeyDecoder decoder;

  // the wait expiring ends the skipping, so later typing survives
  decoder.feed("\x1b[" + body);
  decoder.expire_partial();
  decoder.feed("12");
  EXPECT_EQ(decoder.next(), DecodedInput{press('1', key_1)});
}

TEST(KeyDecoderTest, AnySplitOfTheBytesGivesTheSameItems) {
  const std::string bytes =
      "a\xc3\xa4\x1b[1;5D\x1bOP\x1b[[C\x1b\x1b[A\x1b"
      "b\r\x1b[?27u\x1b[97;2;65u\x1b[97;1:3u"
      "\xe2\x94\x80\x1b[200~x\x1b[201~\x1b[27;5;13~\x1b\x02\x7f\x1b[57362;5u\x1b[7$"
      "\x1b]0;t\xc2\x9c\x1b_Gi=1;OK\x1b\\\x1b]11;\xe7\x9c\xbc\a";
  const Items whole = decode(bytes);
  ASSERT_EQ(whole.size(), 18u);
  for (std::size_t split = 1; split < bytes.size(); ++split) {
    KeyDecoder decoder;
    decoder.feed(bytes.substr(0, split));
    decoder.feed(bytes.substr(split));
    Items items;
    while (auto item = decoder.next()) items.push_back(*item);
    EXPECT_EQ(items, whole) << "split at " << split;
  }
  KeyDecoder bytewise;
  for (const char byte : bytes) bytewise.feed(std::string_view(&byte, 1));
  Items items;
  while (auto item = bytewise.next()) items.push_back(*item);
  EXPECT_EQ(items, whole);
  EXPECT_EQ(bytewise.bytes_consumed(), bytes.size());
}

TEST(KeyDecoderTest, DiscardPendingDropsItemsAndHeldBytes) {
  KeyDecoder decoder;
  decoder.feed("ab\x1b[1;");
  decoder.discard_pending();
  EXPECT_EQ(decoder.next(), std::nullopt);
  EXPECT_FALSE(decoder.holds_partial());
  EXPECT_EQ(decoder.bytes_consumed(), 6u);
  decoder.feed("5D");  // the rest of the dropped sequence is typing now
  EXPECT_EQ(decoder.next(), DecodedInput{press('5', key_5)});
}

}  // namespace
}  // namespace tivora
