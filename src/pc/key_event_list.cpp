#include "pc/key_event_list.hpp"

namespace tivora {

void KeyEventList::add(const KeyEvent& event, bool at_notice) {
  if (!at_notice) {
    events_.push_back(event);
  } else if (is_break_press(event)) {
    break_at_notice_ = true;
  }
}

void KeyEventList::add(const PcKeyEvents& events, bool at_notice) {
  if (events.key) add(*events.key, at_notice);
  if (events.composed) add(*events.composed, at_notice);
}

std::optional<KeyEvent> KeyEventList::take() {
  if (events_.empty()) return std::nullopt;
  const KeyEvent event = events_.front();
  events_.pop_front();
  return event;
}

void KeyEventList::discard_typed_ahead() {
  std::erase_if(events_, [](const KeyEvent& event) { return !is_break_press(event); });
}

bool KeyEventList::take_break_at_notice() {
  const bool came = break_at_notice_;
  break_at_notice_ = false;
  return came;
}

}  // namespace tivora
