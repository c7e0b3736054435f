#pragma once
// The PC keyboard between keys: what every front end feeds its keys through, in the order they
// come, to get the events a PC keyboard gives for them (pc_key_event) with what the keyboard
// remembers from one key to the next:
// - a stand-in (Ctrl+Alt+B, S or P) stays the key it stands for until its letter is let go,
//   whichever key is let go first: the letter's release is that key's (none for the Break and
//   the Pause key, Print Screen's for printer echo), as the real key's would be, so that the
//   keyboard hook never takes it for a key that ends a pause;
// - Alt with digits typed on the keypad gives one character on Alt's release (AltNumpad).

#include <array>
#include <optional>

#include "console/key_event.hpp"
#include "pc/alt_numpad.hpp"
#include "pc/pc_keys.hpp"

namespace tivora {

// What one key a front end reports gives, in this order.
struct PcKeyEvents {
  std::optional<KeyEvent> key;       // the key's own event; none where the PC gives none
  std::optional<KeyEvent> composed;  // the character that Alt's release completes
};

class PcKeyboard {
 public:
  PcKeyEvents follow(const TerminalKey& key);

 private:
  // What the last press of each key (make code, and grey or not) stood in for.
  std::array<StandIn, 2 * 256> pressed_as_{};
  AltNumpad alt_numpad_;
};

}  // namespace tivora
