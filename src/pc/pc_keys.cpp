#include "pc/pc_keys.hpp"

#include "pc/code_page_437.hpp"
#include "pc/us_layout.hpp"

namespace tivora {
namespace {

// The code Ctrl gives with a character key: Ctrl+A..Z 1..26 (either case), Ctrl+[ \ ] 27..29,
// Ctrl+6 (^) 30, Ctrl+- (_) 31; Ctrl+2 (@), Ctrl+Space and every other key give 0.
std::uint8_t control_code(char32_t typed) {
  if (typed >= 'a' && typed <= 'z') return static_cast<std::uint8_t>(typed - 'a' + 1);
  if (typed >= 'A' && typed <= 'Z') return static_cast<std::uint8_t>(typed - 'A' + 1);
  switch (typed) {
    case '[': return 27;
    case '\\': return 28;
    case ']': return 29;
    // Both characters of the key are listed, because a terminal may report the key with or without
    // its shift applied.
    case '6':
    case '^': return 30;
    case '-':
    case '_': return 31;
    default: return 0;
  }
}

// Break, pause and printer echo, the keys the keyboard hook takes.
struct Interruption {
  KeyEvent press;
  bool has_release;  // the PC sends no release for Break and Pause
};

constexpr Interruption break_key{break_press, false};
constexpr Interruption pause_key{pause_press, false};
constexpr Interruption echo_key{echo_press, true};

constexpr Interruption interruption_of(StandIn stand_in) {
  switch (stand_in) {
    case StandIn::break_key: return break_key;
    case StandIn::pause_key: return pause_key;
    case StandIn::none:
    case StandIn::echo_key: break;
  }
  return echo_key;
}

// Ctrl+Alt+B, S and P stand for Break, pause and printer echo (without Alt); the Pause key is
// the pause (Ctrl+Num Lock), and with Ctrl the Break.
std::optional<Interruption> interruption(const TerminalKey& key, std::uint8_t& modifiers) {
  if (key.id.kind == KeyKind::pause) {
    if ((modifiers & modifier::ctrl) != 0) return break_key;
    modifiers |= modifier::ctrl;
    return pause_key;
  }
  const StandIn stand_in = stand_in_of(key);
  if (stand_in == StandIn::none) return std::nullopt;
  modifiers &= static_cast<std::uint8_t>(~modifier::alt);
  return interruption_of(stand_in);
}

std::optional<std::uint8_t> character_code(const TerminalKey& key) {
  const bool shift = (key.modifiers & modifier::shift) != 0;
  const bool ctrl = (key.modifiers & modifier::ctrl) != 0;
  const bool alt = (key.modifiers & modifier::alt) != 0;
  switch (key.id.kind) {
    case KeyKind::character:
      // Alt is tested before Ctrl, so Ctrl+Alt with a letter gives 0 and not a control code.
      if (alt) return 0;
      if (ctrl) return control_code(key.id.typed);
      // The one path that can return empty; a code of 0 is a present value and still makes an
      // event.
      return code_page_437_from_unicode(key.id.typed);
    case KeyKind::cursor: return alt ? 0 : 0xE0;
    case KeyKind::enter: return alt ? 0 : ctrl ? 10 : 13;
    case KeyKind::escape: return alt ? 0 : 27;
    case KeyKind::backspace: return alt ? 0 : ctrl ? 127 : 8;
    case KeyKind::tab: return shift || ctrl || alt ? 0 : 9;
    case KeyKind::no_code:
    case KeyKind::pause: return 0;
  }
  return 0;
}

}  // namespace

TerminalKey character_key(char32_t typed, std::uint8_t modifiers) {
  TerminalKey key{{KeyKind::character, pc_key::other_character, false, typed}, modifiers, false};
  // Shift is added but never cleared: 'A' becomes make code 0x1E with Shift, while 'a' keeps
  // whatever modifiers were reported.
  if (const auto us = us_layout_key(typed)) {
    key.id.key = us->key;
    if (us->shifted) key.modifiers |= modifier::shift;
  }
  return key;
}

TerminalKey code_point_key(char32_t code_point, std::uint8_t modifiers) {
  switch (code_point) {
    case 8:
    case 127: return {{KeyKind::backspace, pc_key::backspace, false, 0}, modifiers, false};
    case 9: return {{KeyKind::tab, pc_key::tab, false, 0}, modifiers, false};
    case 13: return {{KeyKind::enter, pc_key::enter, false, 0}, modifiers, false};
    case 27: return {{KeyKind::escape, pc_key::escape, false, 0}, modifiers, false};
    // Other control codes land here too: 10 is not Enter but a character key without a US layout
    // key, and without Ctrl or Alt it gives no event.
    default: return character_key(code_point, modifiers);
  }
}

StandIn stand_in_of(const TerminalKey& key) {
  constexpr std::uint8_t ctrl_alt = modifier::ctrl | modifier::alt;
  if (key.id.kind != KeyKind::character || (key.modifiers & ctrl_alt) != ctrl_alt) return StandIn::none;
  switch (key.id.typed | 0x20) {  // either case
    case 'b': return StandIn::break_key;
    case 's': return StandIn::pause_key;
    case 'p': return StandIn::echo_key;
    default: return StandIn::none;
  }
}

std::optional<KeyEvent> stand_in_release(StandIn stand_in, std::uint8_t modifiers) {
  if (stand_in == StandIn::none) return std::nullopt;
  const Interruption taken = interruption_of(stand_in);
  if (!taken.has_release) return std::nullopt;
  KeyEvent event = taken.press;
  event.modifiers = static_cast<std::uint8_t>(modifiers & ~modifier::alt);
  event.release = true;
  return event;
}

std::optional<KeyEvent> pc_key_event(const TerminalKey& key) {
  std::uint8_t modifiers = key.modifiers;
  if (const auto taken = interruption(key, modifiers)) {
    if (key.release && !taken->has_release) return std::nullopt;
    // The code and make code come from the fixed press; only the modifiers and the release flag
    // are replaced, with the modifiers as interruption adjusted them.
    KeyEvent event = taken->press;
    event.modifiers = modifiers;
    event.release = key.release;
    return event;
  }
  const auto code = character_code(key);
  if (!code) return std::nullopt;
  return KeyEvent{*code, key.id.key, key.id.grey, key.modifiers, key.release};
}

}  // namespace tivora
