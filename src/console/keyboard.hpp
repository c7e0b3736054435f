#pragma once
// The type-ahead queue: key events come from the terminal, pass the keyboard hook, and wait here
// for read_key and the line editor.

#include <chrono>
#include <cstddef>
#include <deque>
#include <optional>

#include "console/key_event.hpp"
#include "console/terminal.hpp"

namespace tivora {

// Sees every key event, press and release, before the queue does. Returns true when it uses the
// event up; otherwise a press goes into the queue. Installed by the run-time frame.
class KeyboardHook {
 public:
  virtual ~KeyboardHook() = default;
  virtual bool take(const KeyEvent& event) = 0;
};

class Keyboard {
 public:
  static constexpr std::size_t capacity = 64;

  explicit Keyboard(Terminal& terminal) : terminal_(terminal) {}

  void set_hook(KeyboardHook* hook) { hook_ = hook; }

  // Moves the events that arrive within `timeout` from the terminal through the hook into the
  // queue; returns after the first event or when the time is up. While the queue is full nothing
  // is read, so further keys wait in the terminal rather than being lost.
  void pump(std::chrono::milliseconds timeout);

  bool key_waiting() const { return !queue_.empty(); }
  std::optional<KeyEvent> take();  // the oldest waiting press
  void discard();                  // empties the queue and what the terminal holds

 private:
  Terminal& terminal_;
  KeyboardHook* hook_ = nullptr;
  std::deque<KeyEvent> queue_;
};

}  // namespace tivora
