// The PC key events the window gives for SDL's key and text events, pushed into SDL's queue as
// the X11 driver queues them: a press, the text it typed right after it, its release.

#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/fake_terminal.hpp"
#include "window/window_terminal.hpp"

namespace tivora {
namespace {

using std::chrono::milliseconds;

// Modifier bits as a KeyEvent has them. SDL's KMOD bits are a different set and appear only in the
// events pushed in.
constexpr std::uint8_t shift = modifier::shift;
constexpr std::uint8_t ctrl = modifier::ctrl;
constexpr std::uint8_t alt = modifier::alt;

// Turns an event into text, so that a failed comparison shows readable keys. Code 97 with key 0x1E
// becomes "{code 97, key 0x1E, modifiers 0}"; grey and release appear only when they are set.
std::string describe(const KeyEvent& e) {
  return "{code " + std::to_string(e.code) + ", key 0x" +
         [&] {
           // The lambda runs on the spot and returns a string, so the buffer need not outlive it.
           // Two hex digits and the closing zero fit well within 8 bytes.
           char hex[8];
           std::snprintf(hex, sizeof hex, "%02X", e.key);
           return std::string(hex);
         }() +
         (e.grey ? ", grey" : "") + ", modifiers " + std::to_string(e.modifiers) +
         (e.release ? ", release}" : "}");
}

// Each event is followed by a space, on the expected side as on the delivered one, so the two
// compare equal. No events at all give an empty string, which some tests expect.
std::string describe(const std::vector<KeyEvent>& events) {
  std::string text;
  for (const KeyEvent& e : events) text += describe(e) + " ";
  return text;
}

// A headless window: SDL's dummy video and audio drivers, no display needed.
class WindowKeys : public ::testing::Test {
 protected:
  // GoogleTest runs this once, before it builds the first fixture object. It has to come that
  // early because the terminal is a member of the fixture, and SDL reads the driver names when it
  // starts. The last argument, 1, replaces a value already set in the environment.
  static void SetUpTestSuite() {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  }

  // The modifiers travel inside the event. Pushing an event does not change SDL's own keyboard
  // state, so a test has to give the right mod with every press and release.
  static SDL_Event key_event(Uint32 type, SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod,
                             Uint8 repeat = 0) {
    // Zeroes the whole event, so fields that are not set below, such as the window's ID, are 0.
    SDL_Event event{};
    event.type = type;
    // SDL_Event is a union whose members all begin with the type, so this writes the same value to
    // the same place.
    event.key.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = sym;
    event.key.keysym.mod = mod;
    return event;
  }

  // SDL_PushEvent gives 1 when the event was queued, 0 when a filter dropped it and a negative
  // number on an error, so comparing with 1 catches both failures. SDL copies the event, so the
  // parameter may go away afterwards.
  static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

  static void text(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // The "%s" keeps a percent sign in the text from being read as a format. The longest text
    // here, ü, the euro sign and a, takes 2 + 3 + 1 = 6 bytes, far below the size of the field.
    std::snprintf(event.text.text, sizeof event.text.text, "%s", utf8);
    push(event);
  }

  // The text must be queued directly after its press, since that order is what ties the two
  // together; text that stands alone is delivered as characters without a press. A null typed
  // queues no text, as for a cursor key or a dead key.
  static void press(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = 0, const char* typed = nullptr) {
    push(key_event(SDL_KEYDOWN, scancode, sym, mod));
    if (typed != nullptr) text(typed);
  }

  // The mod given here is the state at the moment of release, which may differ from that of the
  // press, as when Shift is let go first.
  static void release(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = 0) {
    push(key_event(SDL_KEYUP, scancode, sym, mod));
  }

  // Every event delivered for what was pushed.
  std::vector<KeyEvent> delivered() {
    std::vector<KeyEvent> events;
    // A timeout of 0 returns at once when nothing is left, which ends the loop. It also leaves the
    // queue empty, so a test can go through many cases in turn without one spilling into the next.
    while (const std::optional<KeyEvent> event = terminal_.poll_key(milliseconds(0)))
      events.push_back(*event);
    return events;
  }

  // An empty font is enough, as no test here looks at the picture. It must stay declared before
  // the terminal, whose constructor takes it.
  CodePage437Font font_{};
  WindowTerminal terminal_{font_, WindowOptions{1, PictureAspect::square_pixels}};
};

// One press and the single event it must give. The unnamed namespace keeps this type apart from
// the KeyCase of the console tests.
struct KeyCase {
  const char* name;
  SDL_Scancode scancode;
  SDL_Keycode sym;
  Uint16 mod;
  const char* text;  // what the layout typed; null when nothing
  KeyEvent expected;
};

// The keys of the single-key reading and line-editing tables, with what a PC keyboard gives.
const KeyCase key_cases[] = {
    {"a", SDL_SCANCODE_A, SDLK_a, 0, "a", char_key('a')},
    {"Shift+A", SDL_SCANCODE_A, SDLK_a, KMOD_LSHIFT, "A", char_key('A')},
    {"Caps Lock a", SDL_SCANCODE_A, SDLK_a, KMOD_CAPS, "A", {.code = 'A', .key = 0x1E}},
    {"digit 1", SDL_SCANCODE_1, SDLK_1, 0, "1", char_key('1')},
    {"Shift+1", SDL_SCANCODE_1, SDLK_1, KMOD_RSHIFT, "!", char_key('!')},
    {"space", SDL_SCANCODE_SPACE, SDLK_SPACE, 0, " ", char_key(' ')},
    {"minus", SDL_SCANCODE_MINUS, SDLK_MINUS, 0, "-", char_key('-')},
    {"equals", SDL_SCANCODE_EQUALS, SDLK_EQUALS, 0, "=", char_key('=')},
    {"period", SDL_SCANCODE_PERIOD, SDLK_PERIOD, 0, ".", char_key('.')},
    {"comma", SDL_SCANCODE_COMMA, SDLK_COMMA, 0, ",", char_key(',')},
    {"Shift+backslash", SDL_SCANCODE_BACKSLASH, SDLK_BACKSLASH, KMOD_LSHIFT, "|", char_key('|')},
    {"grave", SDL_SCANCODE_GRAVE, SDLK_BACKQUOTE, 0, "`", char_key('`')},
    {"Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, 0, nullptr, named_key(PcKey::enter)},
    {"Ctrl+Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LCTRL, nullptr, named_key(PcKey::enter, ctrl)},
    {"keypad Enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, 0, nullptr, named_key(PcKey::keypad_enter)},
    {"Esc", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 0, nullptr, named_key(PcKey::escape)},
    {"Backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, 0, nullptr, named_key(PcKey::backspace)},
    {"Ctrl+Backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_RCTRL, nullptr,
     named_key(PcKey::backspace, ctrl)},
    {"Tab", SDL_SCANCODE_TAB, SDLK_TAB, 0, nullptr, named_key(PcKey::tab)},
    {"Shift+Tab", SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT, nullptr, named_key(PcKey::tab, shift)},
    {"Ctrl+A", SDL_SCANCODE_A, SDLK_a, KMOD_LCTRL, nullptr, ctrl_letter('a')},
    {"Ctrl+C", SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL, nullptr, ctrl_letter('c')},
    {"Ctrl+Shift+Z",
     SDL_SCANCODE_Z,
     SDLK_z,
     KMOD_LCTRL | KMOD_LSHIFT,
     nullptr,
     {.code = 26, .key = 0x2C, .modifiers = ctrl | shift}},
    {"Ctrl+[",
     SDL_SCANCODE_LEFTBRACKET,
     SDLK_LEFTBRACKET,
     KMOD_LCTRL,
     nullptr,
     {.code = 27, .key = 0x1A, .modifiers = ctrl}},
    {"Ctrl+backslash", SDL_SCANCODE_BACKSLASH, SDLK_BACKSLASH, KMOD_LCTRL, nullptr, char_key(28)},
    {"Ctrl+]", SDL_SCANCODE_RIGHTBRACKET, SDLK_RIGHTBRACKET, KMOD_LCTRL, nullptr, char_key(29)},
    {"Ctrl+6", SDL_SCANCODE_6, SDLK_6, KMOD_LCTRL, nullptr, char_key(30)},
    {"Ctrl+minus", SDL_SCANCODE_MINUS, SDLK_MINUS, KMOD_LCTRL, nullptr, char_key(31)},
    {"Ctrl+2", SDL_SCANCODE_2, SDLK_2, KMOD_LCTRL, nullptr, char_key(0)},
    {"Up", SDL_SCANCODE_UP, SDLK_UP, 0, nullptr, named_key(PcKey::up)},
    {"Down", SDL_SCANCODE_DOWN, SDLK_DOWN, 0, nullptr, named_key(PcKey::down)},
    {"Left", SDL_SCANCODE_LEFT, SDLK_LEFT, 0, nullptr, named_key(PcKey::left)},
    {"Ctrl+Right", SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_LCTRL, nullptr, named_key(PcKey::right, ctrl)},
    {"Home", SDL_SCANCODE_HOME, SDLK_HOME, 0, nullptr, named_key(PcKey::home)},
    {"Ctrl+End", SDL_SCANCODE_END, SDLK_END, KMOD_LCTRL, nullptr, named_key(PcKey::end, ctrl)},
    {"Page Up", SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, 0, nullptr, named_key(PcKey::page_up)},
    {"Page Down", SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, 0, nullptr, named_key(PcKey::page_down)},
    {"Insert", SDL_SCANCODE_INSERT, SDLK_INSERT, 0, nullptr, named_key(PcKey::insert)},
    {"Delete", SDL_SCANCODE_DELETE, SDLK_DELETE, 0, nullptr, named_key(PcKey::del)},
    {"Alt+Up", SDL_SCANCODE_UP, SDLK_UP, KMOD_LALT, nullptr, named_key(PcKey::up, alt)},
    {"F1", SDL_SCANCODE_F1, SDLK_F1, 0, nullptr, named_key(PcKey::f1)},
    {"Shift+F10", SDL_SCANCODE_F10, SDLK_F10, KMOD_LSHIFT, nullptr, named_key(PcKey::f10, shift)},
    {"F11", SDL_SCANCODE_F11, SDLK_F11, 0, nullptr, named_key(PcKey::f11)},
    {"Alt+F12", SDL_SCANCODE_F12, SDLK_F12, KMOD_LALT, nullptr, named_key(PcKey::f12, alt)},
    // The layout's text comes with Alt too; the PC gives no character then.
    {"Alt+X", SDL_SCANCODE_X, SDLK_x, KMOD_LALT, "x", alt_key('x')},
    {"Alt+1", SDL_SCANCODE_1, SDLK_1, KMOD_LALT, "1", alt_key('1')},
    {"Alt+minus", SDL_SCANCODE_MINUS, SDLK_MINUS, KMOD_RALT, "-", alt_key('-')},
    {"Alt+equals", SDL_SCANCODE_EQUALS, SDLK_EQUALS, KMOD_LALT, "=", alt_key('=')},
    {"keypad 5, Num Lock off", SDL_SCANCODE_KP_5, SDLK_KP_5, 0, nullptr, named_key(PcKey::keypad_5)},
    {"keypad /", SDL_SCANCODE_KP_DIVIDE, SDLK_KP_DIVIDE, KMOD_NUM, "/", named_key(PcKey::keypad_slash)},
    {"keypad *", SDL_SCANCODE_KP_MULTIPLY, SDLK_KP_MULTIPLY, 0, "*", {.code = '*', .key = 0x37}},
    {"keypad -", SDL_SCANCODE_KP_MINUS, SDLK_KP_MINUS, 0, "-", {.code = '-', .key = 0x4A}},
    {"keypad +", SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS, KMOD_NUM, "+", {.code = '+', .key = 0x4E}},
    // The keypad's = and , of the keypads that have them, as the page and the terminal take them.
    {"keypad =", SDL_SCANCODE_KP_EQUALS, SDLK_KP_EQUALS, 0, "=", {.code = '=', .key = pc_key::keypad_equals}},
    {"Alt+keypad comma",
     SDL_SCANCODE_KP_COMMA,
     SDLK_KP_COMMA,
     KMOD_LALT,
     ",",
     {.code = 0, .key = pc_key::keypad_comma, .modifiers = alt}},
    {"Caps Lock", SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK, 0, nullptr, named_key(PcKey::caps_lock)},
    {"Num Lock", SDL_SCANCODE_NUMLOCKCLEAR, SDLK_NUMLOCKCLEAR, 0, nullptr, named_key(PcKey::num_lock)},
    {"Scroll Lock", SDL_SCANCODE_SCROLLLOCK, SDLK_SCROLLLOCK, 0, nullptr, named_key(PcKey::scroll_lock)},
    {"left Shift", SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT, nullptr,
     named_key(PcKey::left_shift, shift)},
    {"right Shift", SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, KMOD_RSHIFT, nullptr,
     named_key(PcKey::right_shift, shift)},
    {"left Ctrl", SDL_SCANCODE_LCTRL, SDLK_LCTRL, KMOD_LCTRL, nullptr, named_key(PcKey::ctrl, ctrl)},
    {"right Ctrl",
     SDL_SCANCODE_RCTRL,
     SDLK_RCTRL,
     KMOD_RCTRL,
     nullptr,
     {.code = 0, .key = pc_key::ctrl, .grey = true, .modifiers = ctrl}},
    {"left Alt", SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT, nullptr, named_key(PcKey::alt, alt)},
    {"Print Screen", SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN, 0, nullptr, named_key(PcKey::print_screen)},
    // Another layout: é on the 2 key of a French keyboard, @ with AltGr on the Q key of a German.
    {"layout character", SDL_SCANCODE_2, 0xE9, 0, "\xC3\xA9", {.code = 130, .key = 0x03}},
    {"AltGr character", SDL_SCANCODE_Q, SDLK_q, KMOD_MODE, "@", {.code = '@', .key = 0x10}},
    // X11 gives AltGr as the right Alt alone; the right Alt that types its key's own letter is Alt.
    {"AltGr character as the right Alt", SDL_SCANCODE_Q, SDLK_q, KMOD_RALT, "@", {.code = '@', .key = 0x10}},
    {"right Alt with a letter",
     SDL_SCANCODE_Q,
     SDLK_q,
     KMOD_RALT,
     "q",
     {.code = 0, .key = 0x10, .modifiers = alt}},
    {"Ctrl with a layout character",
     SDL_SCANCODE_2,
     0xE9,
     KMOD_LCTRL,
     "\xC3\xA9",
     {.code = 0, .key = 0x03, .modifiers = ctrl}},
    // A press that typed nothing (a dead key) gives no character code.
    {"dead key", SDL_SCANCODE_EQUALS, 0xB4, 0, nullptr, {.code = 0, .key = pc_key::equals}},
};

TEST_F(WindowKeys, EveryKeyOfTheTablesGivesThePcKeyAndCharacter) {
  // All rows go through one terminal and no key is released in between. A row's modifiers must
  // therefore come from its own event: "layout character" expects none, although the rows before
  // it pressed Ctrl and Alt.
  for (const KeyCase& c : key_cases) {
    press(c.scancode, c.sym, c.mod, c.text);
    // The expected list has exactly one event, so a press whose text came out a second time as a
    // character of its own would fail too.
    EXPECT_EQ(describe(delivered()), describe(std::vector<KeyEvent>{c.expected})) << c.name;
  }
}

TEST_F(WindowKeys, KeysAPcLacksAndCharactersOffTheCodePageGiveNothing) {
  press(SDL_SCANCODE_LGUI, SDLK_LGUI);
  press(SDL_SCANCODE_F13, SDLK_F13);
  // E is a key the PC has, but its text has no code in code page 437, and then the whole press is
  // dropped. That differs from the dead key in the table, which typed nothing and is delivered
  // with code 0.
  press(SDL_SCANCODE_E, SDLK_e, KMOD_MODE, "\xE2\x82\xAC");  // AltGr+E: the euro sign
  // The same character once more, this time without a press before it.
  text("\xE2\x82\xAC");
  EXPECT_EQ(describe(delivered()), "");
}

TEST_F(WindowKeys, TextWithoutAPressOfItsOwnComesAsCharacters) {
  // An input method's result: ü, then a character that code page 437 lacks, then an ASCII one.
  text(
      "\xC3\xBC\xE2\x82\xAC"
      "a");
  // ü is 129 in code page 437 and comes with the key number for characters that have no key. The
  // euro sign leaves neither an event nor a gap, and the a gets its usual key as if it had been
  // pressed.
  EXPECT_EQ(describe(delivered()),
            describe(std::vector<KeyEvent>{{.code = 129, .key = pc_key::other_character}, char_key('a')}));
}

// A keypad key with the text it types and the events it gives with Num Lock on and off.
struct KeypadCase {
  SDL_Scancode scancode;
  SDL_Keycode sym;
  const char* digit;
  KeyEvent with_num_lock;
  KeyEvent without_num_lock;
};

// Num Lock changes the character and not the key: 7 gives code '7' with the key number of Home,
// and without Num Lock the same key number as a cursor key.
const KeypadCase keypad_cases[] = {
    {SDL_SCANCODE_KP_7, SDLK_KP_7, "7", {.code = '7', .key = pc_key::home}, keypad_key(PcKey::home)},
    {SDL_SCANCODE_KP_8, SDLK_KP_8, "8", {.code = '8', .key = pc_key::up}, keypad_key(PcKey::up)},
    {SDL_SCANCODE_KP_9, SDLK_KP_9, "9", {.code = '9', .key = pc_key::page_up}, keypad_key(PcKey::page_up)},
    {SDL_SCANCODE_KP_4, SDLK_KP_4, "4", {.code = '4', .key = pc_key::left}, keypad_key(PcKey::left)},
    {SDL_SCANCODE_KP_5, SDLK_KP_5, "5", {.code = '5', .key = pc_key::keypad_5}, named_key(PcKey::keypad_5)},
    {SDL_SCANCODE_KP_6, SDLK_KP_6, "6", {.code = '6', .key = pc_key::right}, keypad_key(PcKey::right)},
    {SDL_SCANCODE_KP_1, SDLK_KP_1, "1", {.code = '1', .key = pc_key::end}, keypad_key(PcKey::end)},
    {SDL_SCANCODE_KP_2, SDLK_KP_2, "2", {.code = '2', .key = pc_key::down}, keypad_key(PcKey::down)},
    {SDL_SCANCODE_KP_3,
     SDLK_KP_3,
     "3",
     {.code = '3', .key = pc_key::page_down},
     keypad_key(PcKey::page_down)},
    {SDL_SCANCODE_KP_0, SDLK_KP_0, "0", {.code = '0', .key = pc_key::insert}, keypad_key(PcKey::insert)},
    {SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, ".", {.code = '.', .key = pc_key::del}, keypad_key(PcKey::del)},
};

TEST_F(WindowKeys, NumLockDecidesBetweenDigitsAndTheKeypadsCursorKeys) {
  for (const KeypadCase& c : keypad_cases) {
    // With Num Lock on, the press is followed by the digit's text, as in normal typing.
    press(c.scancode, c.sym, KMOD_NUM, c.digit);
    EXPECT_EQ(describe(delivered()), describe(std::vector<KeyEvent>{c.with_num_lock})) << c.digit << " on";
    // With Num Lock off, no text follows and the cursor key is expected.
    press(c.scancode, c.sym, 0);
    EXPECT_EQ(describe(delivered()), describe(std::vector<KeyEvent>{c.without_num_lock}))
        << c.digit << " off";
    // Shift turns Num Lock round, as on the PC.
    KeyEvent shifted = c.without_num_lock;
    // With Num Lock on, Shift gives the cursor key and not the digit. The expected event is the
    // one for Num Lock off, with Shift added to its modifiers.
    shifted.modifiers = shift;
    press(c.scancode, c.sym, KMOD_NUM | KMOD_LSHIFT);
    EXPECT_EQ(describe(delivered()), describe(std::vector<KeyEvent>{shifted})) << c.digit << " on, Shift";
  }
}

TEST_F(WindowKeys, AltWithKeypadDigitsTypesTheirCharacterWhenAltIsReleased) {
  // Both rounds use the same terminal, so the second also shows that the number of the first was
  // cleared when Alt went up.
  for (const Uint16 num_lock : {Uint16{KMOD_NUM}, Uint16{0}}) {
    press(SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT | num_lock);
    // With Num Lock on the digits' text still comes; it must not be typed.
    const struct {
      SDL_Scancode scancode;
      SDL_Keycode sym;
      const char* digit;
    } digits[] = {{SDL_SCANCODE_KP_1, SDLK_KP_1, "1"},
                  {SDL_SCANCODE_KP_3, SDLK_KP_3, "3"},
                  {SDL_SCANCODE_KP_0, SDLK_KP_0, "0"}};
    for (const auto& d : digits) {
      // Only with Num Lock on does a digit's text follow its press, so the terminal has to collect
      // the number from the keys and not from the text.
      press(d.scancode, d.sym, KMOD_LALT | num_lock, num_lock != 0 ? d.digit : nullptr);
      release(d.scancode, d.sym, KMOD_LALT | num_lock);
    }
    // Taken while Alt is still down: whatever has come by now must carry no character, neither a
    // digit nor the composed one.
    const std::vector<KeyEvent> before_release = delivered();
    for (const KeyEvent& event : before_release) {
      EXPECT_EQ(event.code, 0) << describe(event) << (num_lock != 0 ? " with Num Lock" : " without");
    }
    // The mod has no Alt bit any more, because Alt is up by the time its release is reported.
    release(SDL_SCANCODE_LALT, SDLK_LALT, num_lock);
    // The release of Alt comes first and the composed character after it, with key 0 because no
    // single key typed it. 1, 3 and 0 make 130, é.
    EXPECT_EQ(describe(delivered()),
              describe(std::vector<KeyEvent>{release_of(named_key(PcKey::alt)), {.code = 130}}))
        << (num_lock != 0 ? "with Num Lock" : "without");
  }
}

TEST_F(WindowKeys, BreakPauseAndEchoKeysAndTheirReleases) {
  // On the PC the Break is Ctrl with Scroll Lock, and the pause is Ctrl with Num Lock. The Pause
  // key of today's keyboards therefore has to be translated into one or the other, depending on
  // whether Ctrl is held.
  const KeyEvent break_key{.code = 0, .key = pc_key::scroll_lock, .modifiers = ctrl};
  const KeyEvent pause_key{.code = 0, .key = pc_key::num_lock, .modifiers = ctrl};
  const KeyEvent echo_key{.code = 0, .key = pc_key::print_screen, .grey = true, .modifiers = ctrl};

  // The PC sends no release for Pause and Break.
  press(SDL_SCANCODE_PAUSE, SDLK_PAUSE);
  // The release is pushed all the same, and the single expected event shows that it was swallowed.
  release(SDL_SCANCODE_PAUSE, SDLK_PAUSE);
  EXPECT_EQ(describe(delivered()), describe(std::vector<KeyEvent>{pause_key})) << "Pause";
  press(SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_LCTRL);
  release(SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_LCTRL);
  EXPECT_EQ(describe(delivered()), describe(std::vector<KeyEvent>{break_key})) << "Ctrl+Pause";

  press(SDL_SCANCODE_SCROLLLOCK, SDLK_SCROLLLOCK, KMOD_RCTRL);
  release(SDL_SCANCODE_SCROLLLOCK, SDLK_SCROLLLOCK, KMOD_RCTRL);
  // Scroll Lock is a key of its own, so unlike Pause it does give a release, still with Ctrl
  // because Ctrl was held then.
  EXPECT_EQ(describe(delivered()), describe(std::vector<KeyEvent>{break_key, release_of(break_key)}))
      << "Ctrl+Scroll Lock";
  press(SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN, KMOD_LCTRL);
  release(SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN);  // the Ctrl was let go first
  // The release follows the modifiers of its own moment: the press is Ctrl+Print Screen, the
  // release that of Print Screen alone.
  EXPECT_EQ(describe(delivered()),
            describe(std::vector<KeyEvent>{echo_key, release_of(named_key(PcKey::print_screen))}))
      << "Ctrl+Print Screen";
}

TEST_F(WindowKeys, AStandInsLetterLetGoLastIsTheRealKeysRelease) {
  const KeyEvent pause_key{.code = 0, .key = pc_key::num_lock, .modifiers = ctrl};
  const KeyEvent print_screen_up = release_of(named_key(PcKey::print_screen));
  const struct {
    SDL_Scancode scancode;
    SDL_Keycode sym;
    std::vector<KeyEvent> expected;  // after the releases of Ctrl and Alt
  } stand_ins[] = {
      {SDL_SCANCODE_S, SDLK_s, {pause_key}},
      {SDL_SCANCODE_B, SDLK_b, {{.code = 0, .key = pc_key::scroll_lock, .modifiers = ctrl}}},
      {SDL_SCANCODE_P, SDLK_p, {{.code = 0, .key = pc_key::print_screen, .grey = true, .modifiers = ctrl}}},
  };
  for (const auto& s : stand_ins) {
    press(s.scancode, s.sym, KMOD_LCTRL | KMOD_LALT);
    release(SDL_SCANCODE_LCTRL, SDLK_LCTRL, KMOD_LALT);
    release(SDL_SCANCODE_LALT, SDLK_LALT);
    release(s.scancode, s.sym);
    std::vector<KeyEvent> expected = s.expected;
    expected.push_back(release_of(named_key(PcKey::ctrl, alt)));
    expected.push_back(release_of(named_key(PcKey::alt)));
    if (s.scancode == SDL_SCANCODE_P) expected.push_back(print_screen_up);  // Print Screen's, not P's
    EXPECT_EQ(describe(delivered()), describe(expected)) << SDL_GetScancodeName(s.scancode);
  }
}

// SDL sends no text with a release, so the terminal has to remember what each key typed when it
// went down and give the same character again.
TEST_F(WindowKeys, ReleasesCarryTheCharacterOfTheirPress) {
  press(SDL_SCANCODE_2, 0xE9, 0, "\xC3\xA9");
  release(SDL_SCANCODE_2, 0xE9);
  press(SDL_SCANCODE_A, SDLK_a, KMOD_LSHIFT, "A");
  // The character stays 'A' although Shift is no longer held, while the modifiers of the release
  // are empty. A release worked out anew from the key would give 'a'.
  release(SDL_SCANCODE_A, SDLK_a);  // Shift let go first
  // Shift was never pressed as an event of its own here, only as a mod bit, and its release is
  // delivered all the same.
  release(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT);
  EXPECT_EQ(describe(delivered()), describe(std::vector<KeyEvent>{{.code = 130, .key = 0x03},
                                                                  release_of({.code = 130, .key = 0x03}),
                                                                  char_key('A'),
                                                                  release_of({.code = 'A', .key = 0x1E}),
                                                                  release_of(named_key(PcKey::left_shift))}));
}

TEST_F(WindowKeys, AltEnterSwitchesFullScreenAndIsNotPassedOn) {
  push(key_event(SDL_KEYDOWN, SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT));
  // The last argument, 1, marks it as a repeat. If it switched as well, the window would be back
  // at its normal size and the check for full screen below would fail.
  push(key_event(SDL_KEYDOWN, SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT, 1));  // a repeat switches nothing
  // The release belongs to the press that was kept back, so it must not reach the program either.
  release(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT);
  EXPECT_EQ(describe(delivered()), "");
  // SDL's desktop full screen flag contains this bit too, so the test holds for both kinds of full
  // screen.
  EXPECT_NE(SDL_GetWindowFlags(terminal_.window()) & SDL_WINDOW_FULLSCREEN, 0u);
  // The keypad's Enter with the right Alt does the same as the main Enter with the left one, and a
  // second switch leaves full screen.
  push(key_event(SDL_KEYDOWN, SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_RALT));
  release(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_RALT);
  EXPECT_EQ(describe(delivered()), "");
  EXPECT_EQ(SDL_GetWindowFlags(terminal_.window()) & SDL_WINDOW_FULLSCREEN, 0u);
}

TEST_F(WindowKeys, DiscardingTheKeysTypedAheadKeepsTheBreak) {
  press(SDL_SCANCODE_A, SDLK_a, 0, "a");
  // The Break lies between two letters, so it must be picked out of the middle of the queue:
  // neither what came before it nor what came after it may remain.
  press(SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_LCTRL);
  press(SDL_SCANCODE_B, SDLK_b, 0, "b");
  // Asking whether a key is pending must not use it up, or the Break could be missing from the
  // list below.
  EXPECT_TRUE(terminal_.key_pending());
  terminal_.discard_pending_keys();
  // The text of the dropped A must go with its press. Left in the queue, it would come out as a
  // character of its own.
  EXPECT_EQ(describe(delivered()),
            describe(std::vector<KeyEvent>{{.code = 0, .key = pc_key::scroll_lock, .modifiers = ctrl}}));
  // The kept Break is delivered once only; after that nothing is pending.
  EXPECT_FALSE(terminal_.key_pending());
}

}  // namespace
}  // namespace tivora
