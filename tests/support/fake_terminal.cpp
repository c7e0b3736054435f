/*
 * Builds the key events of a PC keyboard and plays them to a program as its terminal. The builders
 * rest on one another: char_key turns a byte into an event through named_key, ctrl_letter or the
 * layout table, and the script methods append such events to script_, where an empty entry marks a
 * pause. poll_key consumes that queue from the front, and key_pending and discard_pending_keys
 * judge by the same front entry, so the order of keys and pauses in the script decides what the
 * program sees.
 */
#include "support/fake_terminal.hpp"

#include <array>
#include <cstring>

namespace tivora {
namespace {

// The US layout by make code: each run of keys with its plain and its shifted characters.
struct KeyRun {
  // The character at position i of either string sits on key first_key + i, so both strings must
  // keep the same length and order: '%' is at position 4 of the first run, which gives key 0x06
  // with Shift.
  std::uint8_t first_key;
  const char* plain;
  const char* shifted;
};
constexpr std::array<KeyRun, 6> us_layout{{
    {0x02, "1234567890-=", "!@#$%^&*()_+"},
    {0x10, "qwertyuiop[]", "QWERTYUIOP{}"},
    {0x1E, "asdfghjkl;'`", "ASDFGHJKL:\"~"},
    {0x2B, "\\", "|"},
    {0x2C, "zxcvbnm,./", "ZXCVBNM<>?"},
    {0x39, " ", " "},
}};

// The key and shift state that type a printable ASCII character; key 0 when none does.
KeyEvent printable_key(std::uint8_t code) {
  for (const KeyRun& run : us_layout) {
    // strchr also finds the terminating zero, so code 0 must be ruled out or it would match the
    // end of the first run. The plain string goes first, so the space, which is in both, gets no
    // Shift.
    if (const char* at = std::strchr(run.plain, code); at != nullptr && code != 0) {
      return {.code = code, .key = static_cast<std::uint8_t>(run.first_key + (at - run.plain))};
    }
    if (const char* at = std::strchr(run.shifted, code); at != nullptr && code != 0) {
      return {.code = code,
              .key = static_cast<std::uint8_t>(run.first_key + (at - run.shifted)),
              .modifiers = modifier::shift};
    }
  }
  return {.code = code};
}

std::uint8_t letter_key(char letter) {
  const char lower = (letter >= 'A' && letter <= 'Z') ? static_cast<char>(letter + 32) : letter;
  return printable_key(static_cast<std::uint8_t>(lower)).key;
}

// Make codes of the grey cursor block, in the order of PcKey::up..PcKey::del.
constexpr std::array<std::uint8_t, 10> cursor_block{
    pc_key::up,  pc_key::down,    pc_key::left,      pc_key::right,  pc_key::home,
    pc_key::end, pc_key::page_up, pc_key::page_down, pc_key::insert, pc_key::del};

bool in_cursor_block(PcKey key) { return key >= PcKey::up && key <= PcKey::del; }

// A loop that polls without waiting and never gets a key would spin for ever; after this many
// empty polls in a row it is treated as a wait.
constexpr int spin_limit = 100000;

}  // namespace

KeyEvent named_key(PcKey key, std::uint8_t modifiers) {
  const bool shift = (modifiers & modifier::shift) != 0;
  const bool ctrl = (modifiers & modifier::ctrl) != 0;
  const bool alt = (modifiers & modifier::alt) != 0;
  KeyEvent event{.modifiers = modifiers};
  if (in_cursor_block(key)) {
    // The table is indexed by the distance from PcKey::up, so it must follow the order of the
    // enumerators: PcKey::left is two further on and takes the third entry.
    event.key = cursor_block[static_cast<std::size_t>(key) - static_cast<std::size_t>(PcKey::up)];
    event.grey = true;
    event.code = alt ? 0 : 0xE0;
    return event;
  }
  if (key >= PcKey::f1 && key <= PcKey::f10) {
    event.key = static_cast<std::uint8_t>(pc_key::f1 + (static_cast<int>(key) - static_cast<int>(PcKey::f1)));
    return event;
  }
  switch (key) {
    case PcKey::keypad_enter: event.grey = true; [[fallthrough]];
    case PcKey::enter:
      event.key = pc_key::enter;
      // Alt wins over Ctrl: with both held the code is 0, not 10.
      event.code = alt ? 0 : ctrl ? 10 : 13;
      break;
    case PcKey::escape:
      event.key = pc_key::escape;
      event.code = alt ? 0 : 27;
      break;
    case PcKey::backspace:
      event.key = pc_key::backspace;
      event.code = alt ? 0 : ctrl ? 127 : 8;
      break;
    case PcKey::tab:
      event.key = pc_key::tab;
      event.code = (shift || ctrl || alt) ? 0 : 9;
      break;
    case PcKey::space:
      event.key = pc_key::space;
      event.code = ' ';
      break;
    case PcKey::f11: event.key = pc_key::f11; break;
    case PcKey::f12: event.key = pc_key::f12; break;
    case PcKey::keypad_5: event.key = pc_key::keypad_5; break;
    case PcKey::keypad_slash:
      event.key = 0x35;
      event.grey = true;
      event.code = alt ? 0 : '/';
      break;
    case PcKey::print_screen:
      event.key = pc_key::print_screen;
      event.grey = true;
      break;
    case PcKey::scroll_lock: event.key = pc_key::scroll_lock; break;
    case PcKey::num_lock: event.key = pc_key::num_lock; break;
    case PcKey::caps_lock: event.key = pc_key::caps_lock; break;
    case PcKey::pause: event.key = pc_key::pause; break;
    case PcKey::left_shift: event.key = pc_key::left_shift; break;
    case PcKey::right_shift: event.key = pc_key::right_shift; break;
    case PcKey::ctrl: event.key = pc_key::ctrl; break;
    case PcKey::alt: event.key = pc_key::alt; break;
    default: break;
  }
  return event;
}

KeyEvent keypad_key(PcKey key, std::uint8_t modifiers) {
  KeyEvent event = named_key(key, modifiers);
  // Only the cursor and editing keys lose their code here; PcKey::enter would keep its 13.
  if (in_cursor_block(key)) event.code = 0;
  event.grey = false;
  return event;
}

KeyEvent char_key(std::uint8_t code) {
  switch (code) {
    case 0: return {.code = 0, .key = pc_key::digit_2, .modifiers = modifier::ctrl};
    case 8: return named_key(PcKey::backspace);
    case 9: return named_key(PcKey::tab);
    case 10: return named_key(PcKey::enter, modifier::ctrl);
    case 13: return named_key(PcKey::enter);
    case 27: return named_key(PcKey::escape);
    case 28: return {.code = 28, .key = 0x2B, .modifiers = modifier::ctrl};
    case 29: return {.code = 29, .key = 0x1B, .modifiers = modifier::ctrl};
    case 30: return {.code = 30, .key = pc_key::digit_6, .modifiers = modifier::ctrl};
    case 31: return {.code = 31, .key = pc_key::minus, .modifiers = modifier::ctrl};
    case 127: return named_key(PcKey::backspace, modifier::ctrl);
    default: break;
  }
  // The switch has taken 0, 8, 9, 10, 13 and 27 to 31, so a code still below 27 is Ctrl with a
  // letter: 3 gives 'A' + 2, which is 'C'.
  if (code < 27) return ctrl_letter(static_cast<char>('A' + code - 1));
  if (code >= 128) return {.code = code, .modifiers = modifier::alt};
  return printable_key(code);
}

KeyEvent ctrl_letter(char letter) {
  const char upper = (letter >= 'a' && letter <= 'z') ? static_cast<char>(letter - 32) : letter;
  // The place in the alphabet: 'c' is raised to 'C', and 67 - 65 + 1 gives 3. Anything but a
  // letter would give a code outside 1 to 26.
  return {.code = static_cast<std::uint8_t>(upper - 'A' + 1),
          .key = letter_key(letter),
          .modifiers = modifier::ctrl};
}

KeyEvent alt_key(char key) { return {.code = 0, .key = letter_key(key), .modifiers = modifier::alt}; }

KeyEvent ctrl_break() {
  return {.code = 0, .key = pc_key::scroll_lock, .grey = true, .modifiers = modifier::ctrl};
}

KeyEvent release_of(KeyEvent press) {
  press.release = true;
  return press;
}

FakeTerminal& FakeTerminal::key(const KeyEvent& event) {
  script_.emplace_back(event);
  return *this;
}

FakeTerminal& FakeTerminal::keys(std::initializer_list<KeyEvent> events) {
  for (const KeyEvent& event : events) key(event);
  return *this;
}

FakeTerminal& FakeTerminal::type(std::string_view text) {
  for (const char c : text) key(char_key(static_cast<std::uint8_t>(c)));
  return *this;
}

FakeTerminal& FakeTerminal::idle() {
  script_.emplace_back(std::nullopt);
  return *this;
}

// Pauses are not counted, so 0 can also mean that only idle() entries remain.
std::size_t FakeTerminal::keys_left() const {
  std::size_t left = 0;
  for (const auto& entry : script_) {
    if (entry.has_value()) ++left;
  }
  return left;
}

void FakeTerminal::present(const TextScreen& screen) {
  last_frame_ = screen;
  ++frames_;
}

// A key at the front is handed over at once, whatever the timeout. At a pause, a poll with a
// finite wait uses the pause up and returns nothing. With the script A, idle, B, polls of 50 ms
// give A, nothing and B, and the fourth throws ScriptExhausted.
std::optional<KeyEvent> FakeTerminal::poll_key(std::chrono::milliseconds timeout) {
  pause_just_passed_ = false;
  if (timeout.count() > 0) wait_timeouts_.push_back(timeout);
  // The counter goes up only when the timeout is not above zero. The poll that reaches spin_limit
  // goes on as a wait: it uses up a pause or throws on an empty script, and it counts in waits_
  // without an entry in wait_timeouts_.
  const bool waits = timeout.count() > 0 || ++empty_polls_ >= spin_limit;
  if (waits) ++waits_;
  if (timeout == wait_forever) {
    // Only an event ends this wait, however long the typing pauses.
    while (!script_.empty() && !script_.front()) script_.pop_front();
  }
  if (!script_.empty() && script_.front().has_value()) {
    empty_polls_ = 0;
    const KeyEvent event = *script_.front();
    script_.pop_front();
    return event;
  }
  if (!waits) return std::nullopt;
  empty_polls_ = 0;
  // A key has already returned above and an empty script throws here, so the pop below can only
  // remove a pause. A wait_forever poll that found nothing but pauses has dropped them and ends
  // here too.
  if (script_.empty()) throw ScriptExhausted{};
  script_.pop_front();  // the idle() has passed
  // Holds until the next poll_key, so key_pending reports nothing for a key directly behind the
  // pause, although that next poll delivers it.
  pause_just_passed_ = true;
  return std::nullopt;
}

bool FakeTerminal::key_pending() {
  return !pause_just_passed_ && !script_.empty() && script_.front().has_value();
}

void FakeTerminal::bell() {
  ++bells_;
  // A bell before the first frame records 0, which stays distinct from the -1 of no bell.
  frames_at_last_bell_ = frames_;
}

void FakeTerminal::discard_pending_keys() {
  // The loop below leaves the pause it stops at in place, so the next finite wait still gets no
  // key; without a pause the whole script goes.
  ++discards_;
  while (!script_.empty() && script_.front().has_value()) script_.pop_front();
}

}  // namespace tivora
