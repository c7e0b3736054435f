#pragma once
// SDL's keyboard events as the PC keyboard gives them.
//
// A key is known by its place (scancode_keys); the character it types is the user's layout's,
// which SDL reports as a text event right after the key's press. The two are taken as one: the
// press carries the text's character in code page 437 (é is 130). A press without text typed
// nothing (a dead key, an input method at work) and gives no character code, unless Ctrl or Alt
// was held: Ctrl gives the control code of the layout's character for the key, Alt gives 0, as
// on the PC. AltGr (SDL's Mode) is the layout's own shift, not Alt: its text is the character.
// Text without a key press of its own (an input method's result) comes as the terminals' text does:
// a character of the US layout on its key, any other under pc_key::other_character.
// A character that code page 437 lacks is dropped, as the shared PC model drops it.
//
// The keypad follows Num Lock (SDL's KMOD_NUM, which tracks the lock): digits while it is on,
// the keypad's cursor keys while it is off; Shift turns it round, as on the PC. Alt with digits
// typed on the keypad gives one character on Alt's release (pc_keyboard); the digits' text goes
// with their presses and so is never typed.
//
// Pause is the pause and Ctrl+Pause the Break (SDL has no Break key); Ctrl+Scroll Lock is the
// Break and Ctrl+Print Screen printer echo. Releases come for every key, as the keyboard hook
// wants them while the program is held, except where the PC sends none (Break, Pause).
//
// Alt+Enter (main or keypad) switches full screen: it means nothing in the program, and neither
// its press nor its release is passed on.

#include <SDL.h>

#include <array>
#include <cstdint>
#include <string_view>

#include "console/key_event.hpp"
#include "pc/key_event_list.hpp"
#include "pc/pc_keyboard.hpp"

namespace tivora {

class SdlKeyEvents {
 public:
  // A key's press or release; `text` is the text SDL reported right after a press (empty when
  // none came).
  void key(const SDL_KeyboardEvent& event, std::string_view text);
  // Text that came without a press of its own.
  void text(std::string_view text);

  // The PC key events, in order, for the caller to take.
  KeyEventList& events() { return events_; }

  // Alt+Enter was pressed since the last call.
  bool take_fullscreen_switch();

 private:
  void deliver(const TerminalKey& key);
  void deliver_text(std::string_view text);

  KeyEventList events_;
  PcKeyboard keyboard_;
  // What each pressed key typed, for its release; and the keys whose release is held back.
  std::array<char32_t, SDL_NUM_SCANCODES> typed_{};
  std::array<bool, SDL_NUM_SCANCODES> swallowed_{};
  bool fullscreen_switch_ = false;
};

}  // namespace tivora
