#include "window/scancode_keys.hpp"

#include "pc/keyboard_table.hpp"

namespace tivora {
namespace {

// SDL's scancodes below its own keys are the HID usages that the keyboard table lists.
static_assert(SDL_SCANCODE_A == 0x04 && SDL_SCANCODE_RETURN == 0x28 && SDL_SCANCODE_PAUSE == 0x48);
static_assert(SDL_SCANCODE_KP_7 == 0x5F && SDL_SCANCODE_NONUSBACKSLASH == 0x64 && SDL_SCANCODE_RALT == 0xE6);
static_assert(SDL_SCANCODE_NONUSHASH == 0x32 && SDL_SCANCODE_SYSREQ == 0x9A);

}  // namespace

std::optional<KeyId> pc_key_at(SDL_Scancode scancode, bool keypad_digits) {
  // AltGr, where the layout names it so: a scancode of SDL's own, no HID usage.
  if (scancode == SDL_SCANCODE_MODE) return plain_key(pc_key::alt, true);
  const auto usage = static_cast<std::uint16_t>(static_cast<unsigned>(scancode) % SDL_NUM_SCANCODES);
  const KeyboardKey* key = key_with_hid_usage(usage);
  if (key == nullptr) return std::nullopt;
  return key_id(*key, keypad_digits);
}

}  // namespace tivora
