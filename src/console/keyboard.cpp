#include "console/keyboard.hpp"

namespace tivora {
namespace {

// The shift and lock keys, and Pause: the PC keyboard puts no entry in its queue for them.
bool makes_no_entry(const KeyEvent& event) {
  if (is_break_key(event)) return false;
  switch (event.key) {
    case pc_key::left_shift:
    case pc_key::right_shift:
    case pc_key::ctrl:
    case pc_key::alt:
    case pc_key::caps_lock:
    case pc_key::num_lock:
    case pc_key::scroll_lock:
    case pc_key::pause: return true;
    default: return false;
  }
}

// Ctrl+Break that the hook left alone waits in the queue as code 0 with key 0.
KeyEvent queued_form(const KeyEvent& event) { return is_break_key(event) ? queued_break : event; }

}  // namespace

bool Keyboard::pump(std::chrono::milliseconds timeout) {
  const std::optional<KeyEvent> event = terminal_.poll_key(timeout);
  if (event) accept(*event);
  return event.has_value();
}

bool Keyboard::key_waiting() {
  while (queue_.empty() && terminal_.key_pending()) {
    const std::optional<KeyEvent> event = terminal_.poll_key(std::chrono::milliseconds(0));
    if (!event) break;  // what arrived needs a wait to become a key
    accept(*event);
  }
  return !queue_.empty();
}

std::optional<KeyEvent> Keyboard::take() {
  if (!key_waiting()) return std::nullopt;
  const KeyEvent event = queue_.front();
  queue_.pop_front();
  return event;
}

void Keyboard::discard() {
  queue_.clear();
  terminal_.discard_pending_keys();
}

void Keyboard::accept(const KeyEvent& event) {
  if (hook_ != nullptr && hook_->take(event)) return;
  if (event.release || makes_no_entry(event)) return;
  queue_.push_back(queued_form(event));
}

}  // namespace tivora
