#include "pc/pc_keyboard.hpp"

namespace tivora {

PcKeyEvents PcKeyboard::follow(const TerminalKey& key) {
  StandIn& pressed_as = pressed_as_[key.id.key + (key.id.grey ? 256u : 0u)];
  std::optional<KeyEvent> event;
  if (!key.release) {
    pressed_as = stand_in_of(key);
    event = pc_key_event(key);
  } else if (pressed_as != StandIn::none) {
    event = stand_in_release(pressed_as, key.modifiers);
    pressed_as = StandIn::none;
  } else {
    event = pc_key_event(key);
  }
  // What the type-ahead queue holds for the Break: no key may look so.
  if (!event || is_queued_break(*event)) return {};
  return {event, alt_numpad_.follow(*event)};
}

}  // namespace tivora
