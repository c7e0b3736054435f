#include "window/sdl_key_events.hpp"

#include "pc/utf8_decode.hpp"
#include "window/scancode_keys.hpp"

namespace tivora {
namespace {

constexpr std::uint8_t ctrl_or_alt = modifier::ctrl | modifier::alt;

// The character the layout puts on a key without Shift, from SDL's key code; 0 for the key codes
// that name no character.
char32_t layout_character(SDL_Keycode code) {
  if ((code & SDLK_SCANCODE_MASK) != 0 || code < 0x20 || code == 0x7F || code > 0x10FFFF) return 0;
  return static_cast<char32_t>(code);
}

// Whether the character a press typed came by AltGr: SDL says so with KMOD_MODE on some systems;
// on X11 AltGr arrives as the right Alt alone, which then types another character than its key
// does (Right Alt+Q types q on a US layout, and is Alt+Q; AltGr+Q types @ on a German one).
bool alt_graph(const SDL_Keysym& keysym, char32_t typed) {
  if ((keysym.mod & KMOD_MODE) != 0) return true;
  if ((keysym.mod & KMOD_RALT) == 0 || (keysym.mod & KMOD_LALT) != 0) return false;
  const auto lower = [](char32_t c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
  return lower(typed) != lower(layout_character(keysym.sym));
}

// The first character of some text and what follows it; invalid bytes are passed over.
struct FirstCharacter {
  char32_t code_point = 0;
  std::string_view rest;
};

FirstCharacter first_character(std::string_view text) {
  while (!text.empty()) {
    const Utf8Character character = decode_utf8(text);
    if (character.status == Utf8Character::Status::complete) {
      return {character.code_point, text.substr(character.length)};
    }
    if (character.status == Utf8Character::Status::incomplete) break;
    text.remove_prefix(character.length);
  }
  return {};
}

// The PC modifier bits of SDL's modifier state. AltGr (KMOD_MODE) is none of them.
std::uint8_t pc_modifiers(Uint16 sdl_modifiers) {
  std::uint8_t modifiers = 0;
  if ((sdl_modifiers & KMOD_SHIFT) != 0) modifiers |= modifier::shift;
  if ((sdl_modifiers & KMOD_CTRL) != 0) modifiers |= modifier::ctrl;
  if ((sdl_modifiers & KMOD_ALT) != 0) modifiers |= modifier::alt;
  return modifiers;
}

}  // namespace

void SdlKeyEvents::key(const SDL_KeyboardEvent& event, std::string_view text) {
  const SDL_Scancode scancode = event.keysym.scancode;
  const auto place = static_cast<std::size_t>(scancode) % SDL_NUM_SCANCODES;
  const bool release = event.type == SDL_KEYUP;
  const std::uint8_t modifiers = pc_modifiers(event.keysym.mod);
  const bool num_lock = (event.keysym.mod & KMOD_NUM) != 0;
  const bool shift = (modifiers & modifier::shift) != 0;

  const std::optional<KeyId> id = pc_key_at(scancode, num_lock != shift);
  if (!id) {
    // A key the PC lacks: only what it typed, when Ctrl and Alt did not change it.
    if (!release && (modifiers & ctrl_or_alt) == 0) deliver_text(text);
    return;
  }
  if (release && swallowed_[place]) {
    swallowed_[place] = false;
    return;
  }
  if (!release && id->kind == KeyKind::enter && (modifiers & modifier::alt) != 0) {
    swallowed_[place] = true;
    if (event.repeat == 0) fullscreen_switch_ = true;
    return;
  }

  TerminalKey key{*id, modifiers, release};
  std::string_view rest;
  if (id->kind == KeyKind::character && id->typed == 0) {  // the layout's character
    if (release) {
      key.id.typed = typed_[place];
    } else if (!text.empty()) {
      const FirstCharacter first = first_character(text);
      key.id.typed = first.code_point;
      rest = first.rest;
      // AltGr picks the character from the layout; it is no Alt or Ctrl of the PC's.
      if (alt_graph(event.keysym, key.id.typed)) key.modifiers &= static_cast<std::uint8_t>(~ctrl_or_alt);
    } else if ((modifiers & ctrl_or_alt) != 0) {
      key.id.typed = layout_character(event.keysym.sym);
    }
    if (!release) typed_[place] = key.id.typed;
    if (key.id.typed == 0) key.id.kind = KeyKind::no_code;  // it typed nothing
  }
  deliver(key);
  deliver_text(rest);
}

void SdlKeyEvents::text(std::string_view text) { deliver_text(text); }

bool SdlKeyEvents::take_fullscreen_switch() {
  const bool requested = fullscreen_switch_;
  fullscreen_switch_ = false;
  return requested;
}

void SdlKeyEvents::deliver(const TerminalKey& key) { events_.add(keyboard_.follow(key)); }

void SdlKeyEvents::deliver_text(std::string_view text) {
  for (FirstCharacter next = first_character(text); next.code_point != 0; next = first_character(next.rest)) {
    deliver(character_key(next.code_point));
  }
}

}  // namespace tivora
