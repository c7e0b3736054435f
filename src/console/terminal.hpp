#pragma once
// The one door between the Console and a real terminal. Each front end implements it (the POSIX
// terminal, a window); tests implement it with a fake.

#include <chrono>
#include <optional>

#include "console/key_event.hpp"
#include "console/text_screen.hpp"

namespace tivora {

// A timeout that never runs out: poll_key then returns only with an event.
inline constexpr std::chrono::milliseconds wait_forever = std::chrono::milliseconds::max();

// Raised by a front end's poll_key when the Break comes while a notice that the window is too
// small stands in place of the picture: there the program can show neither its break notice
// nor the closing prompt, whose key would be thrown away, so it ends at once with the break's
// exit status. The front end writes "*Break*" under its notice.
struct BreakAtNotice {};

class Terminal {
 public:
  virtual ~Terminal() = default;

  // Brings what the terminal shows up to date with the screen: cells and display cursor. Called
  // where the program waits, never per character. Does nothing while output is redirected.
  virtual void present(const TextScreen& screen) = 0;

  // The next key event (presses and, where the terminal reports them, releases), waiting at most
  // `timeout`; zero does not wait, wait_forever waits until an event comes. Empty when none came
  // in time. A front end does what the wait needs meanwhile (a resize, a blink phase) without
  // returning, and sleeps otherwise.
  virtual std::optional<KeyEvent> poll_key(std::chrono::milliseconds timeout) = 0;

  // Whether input has arrived that poll_key would take without waiting, found without taking it:
  // keys not asked for stay in the terminal. Its answer may be input that gives no key (a
  // release, a sequence still incomplete). A terminal that cannot tell answers false; its keys
  // then come only when the program waits for one.
  virtual bool key_pending() { return false; }

  // Sounds the bell in its place among the screen changes: after the changes made before it.
  virtual void bell() = 0;

  // Throws away key events the terminal has received but not yet delivered.
  virtual void discard_pending_keys() = 0;
};

}  // namespace tivora
