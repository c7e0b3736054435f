#pragma once
// The PC key at each place of the keyboard. SDL names a key by its place (the scancode, which is
// the place's USB HID usage), whatever the layout types with it; the keyboard table names the PC
// key at each usage, so the two meet there.

#include <SDL.h>

#include <optional>

#include "pc/pc_keys.hpp"

namespace tivora {

// The PC key at `scancode`; empty for the keys a PC keyboard lacks (the system keys, F13 and up,
// media keys). Character keys come with `typed` 0: the character is the layout's, and arrives
// apart. The digit keys of the keypad type their digits when `keypad_digits` is set (Num Lock
// on, or off with Shift held), and are otherwise the keypad's cursor keys, which give no
// character code.
std::optional<KeyId> pc_key_at(SDL_Scancode scancode, bool keypad_digits);

}  // namespace tivora
