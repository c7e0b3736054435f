#include "runtime/interruptions.hpp"

#include "common/run_error.hpp"

namespace tivora {
namespace {

bool is_lock_or_alt_key(const KeyEvent& e) {
  return e.key == pc_key::insert || e.key == pc_key::caps_lock || e.key == pc_key::num_lock ||
         e.key == pc_key::scroll_lock || e.key == pc_key::alt;
}

bool is_shift_or_ctrl_key(const KeyEvent& e) {
  return e.key == pc_key::ctrl || e.key == pc_key::left_shift || e.key == pc_key::right_shift;
}

}  // namespace

bool Interruptions::take(const KeyEvent& event) {
  // While the program is held a release counts as a press of the same key; otherwise releases
  // are none of the hook's business.
  if (event.release && !paused_) return false;

  if (is_break_key(event) || is_pause_key(event)) {
    if (event.has(modifier::alt)) return true;  // with Alt held: nothing, and not passed on
    if (is_break_key(event)) {
      (paused_ ? pause_request_ : break_request_) = true;
    } else if (!paused_) {
      pause_request_ = true;
    }
    return true;
  }
  if (is_echo_key(event)) {
    echo_request_ = true;
    if (paused_) pause_request_ = true;
    return paused_;
  }
  if (!paused_) return false;
  if (is_shift_or_ctrl_key(event)) return false;
  if (!is_lock_or_alt_key(event)) pause_request_ = true;  // any other key resumes, used up
  return true;
}

void Interruptions::take_requests() {
  if (echo_request_) {
    echo_request_ = false;
    console_.screen().printer_echo = !console_.screen().printer_echo;
  }
  if (pause_request_) {
    pause_request_ = false;
    paused_ = !paused_;
  }
  if (break_request_) {
    break_request_ = false;
    break_pending_ = true;
    paused_ = false;
  }
}

void Interruptions::check_break() {
  take_requests();
  // The screen is shown once as the pause begins; nothing changes it while the program is held,
  // which sleeps until the next key comes.
  if (paused_) console_.present();
  while (paused_) {
    console_.keyboard().pump(wait_forever);
    take_requests();
  }
  if (break_pending_) {
    break_pending_ = false;
    throw UserBreak{};
  }
}

}  // namespace tivora
