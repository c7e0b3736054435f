#pragma once
// The key events a front end holds until Terminal::poll_key takes them, in the order they came,
// with the two rules every front end keeps for them:
// - Throwing away the keys typed ahead (Terminal::discard_pending_keys) keeps a Break press: it
//   is the keyboard hook's, not a key typed ahead.
// - While a notice shows in place of the picture (a window too small for it), the keys are thrown
//   away as they come, since nothing showed what they would do; a Break press there is noted, for
//   the front end to end the program at the notice (BreakAtNotice).

#include <deque>
#include <optional>

#include "console/key_event.hpp"
#include "pc/pc_keyboard.hpp"

namespace tivora {

class KeyEventList {
 public:
  // Events that came, joining the list; with `at_notice`, thrown away instead.
  void add(const KeyEvent& event, bool at_notice = false);
  void add(const PcKeyEvents& events, bool at_notice = false);

  bool empty() const { return events_.empty(); }
  // The oldest event, taken from the list.
  std::optional<KeyEvent> take();
  // Throws away every event but the Break presses.
  void discard_typed_ahead();

  // A Break press came at the notice and has not been taken.
  bool break_at_notice() const { return break_at_notice_; }
  // Whether a Break press came at the notice; forgotten now.
  bool take_break_at_notice();

 private:
  std::deque<KeyEvent> events_;
  bool break_at_notice_ = false;
};

}  // namespace tivora
