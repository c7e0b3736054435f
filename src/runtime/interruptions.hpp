#pragma once
// The break, pause and printer-echo keys. The keyboard hook sees every key event before the
// type-ahead queue and only records requests; check_break acts on them at fixed points of the
// program's own flow: before every step of the Tutor and again and again while the line editor
// waits for a key.

#include "console/console.hpp"
#include "console/keyboard.hpp"

namespace tivora {

class Interruptions final : public KeyboardHook, public BreakCheck {
 public:
  explicit Interruptions(Console& console) : console_(console) {}

  // The keyboard hook: records a request where the key is one of the three control keys, holds
  // every key while paused, and tells whether the key is used up.
  bool take(const KeyEvent& event) override;

  // Takes the waiting requests (echo, then pause, then break), holds the program while paused,
  // and performs the break, by raising UserBreak, once the pause is over.
  void check_break() override;

  bool paused() const { return paused_; }

 private:
  void take_requests();

  Console& console_;
  bool break_request_ = false;
  bool pause_request_ = false;
  bool echo_request_ = false;
  bool break_pending_ = false;
  bool paused_ = false;
};

}  // namespace tivora
