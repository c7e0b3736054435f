#pragma once
// The type-ahead queue: key events come from the terminal, pass the keyboard hook, and wait here
// for read_key and the line editor. The keys typed ahead wait in the terminal itself: an event
// is taken from it only when the program waits for a key or asks for the next one, so that the
// keys after the last one taken stay there for whatever runs next.

#include <chrono>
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
  explicit Keyboard(Terminal& terminal) : terminal_(terminal) {}

  void set_hook(KeyboardHook* hook) { hook_ = hook; }

  // Waits at most `timeout` for one event from the terminal and passes it through the hook; a
  // press that the hook leaves goes into the queue. False when no event came in time.
  bool pump(std::chrono::milliseconds timeout);

  // A press is waiting: in the queue, or among the events that have arrived in the terminal,
  // which are then taken through the hook up to the first press.
  bool key_waiting();
  std::optional<KeyEvent> take();  // the oldest waiting press
  void discard();                  // empties the queue and what the terminal holds

 private:
  void accept(const KeyEvent& event);

  Terminal& terminal_;
  KeyboardHook* hook_ = nullptr;
  std::deque<KeyEvent> queue_;
};

}  // namespace tivora
