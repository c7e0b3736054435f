#pragma once
// A terminal for in-process tests: it delivers a script of key events, records the frames the
// program presents, the waits it asks for and counts the bells. When the program waits for a key
// and the script has none left, poll_key throws ScriptExhausted, so a test never hangs.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/key_event.hpp"
#include "console/terminal.hpp"
#include "console/text_screen.hpp"

namespace tivora {

// Thrown by FakeTerminal::poll_key when the program waits for a key that the script does not
// hold. Deliberately not a std::exception, so that no handler of the program mistakes it for one
// of its own errors.
struct ScriptExhausted {
  const char* what() const { return "the key script ran out while the program waited for a key"; }
};

// The keys of a PC keyboard that have names rather than characters.
enum class PcKey : std::uint8_t {
  enter,
  escape,
  backspace,
  tab,
  space,
  up,
  down,
  left,
  right,
  home,
  end,
  page_up,
  page_down,
  insert,
  del,  // the grey cursor block
  f1,
  f2,
  f3,
  f4,
  f5,
  f6,
  f7,
  f8,
  f9,
  f10,
  f11,
  f12,
  keypad_5,
  keypad_enter,
  keypad_slash,
  print_screen,
  scroll_lock,
  num_lock,
  caps_lock,
  pause,
  left_shift,
  right_shift,
  ctrl,
  alt,
};

// The press of a named key with the modifiers held (modifier::shift, ctrl, alt), with the code a
// PC keyboard gives for it: 13 for Enter, 10 for Ctrl+Enter, 0xE0 for the grey cursor keys,
// 0 for function keys, Alt combinations and modifier keys, and so on.
KeyEvent named_key(PcKey key, std::uint8_t modifiers = 0);
// The same cursor or editing key on the numeric keypad with Num Lock off: code 0, not grey.
KeyEvent keypad_key(PcKey key, std::uint8_t modifiers = 0);

// The press that types `code` on a US keyboard: letters, digits and punctuation on their keys
// (Shift where needed); 13 Enter, 9 Tab, 8 Backspace, 27 Esc, 10 Ctrl+Enter, 127 Ctrl+Backspace;
// the other codes 0..31 as Ctrl with their key; 128..255 as Alt with a keypad number (key 0).
KeyEvent char_key(std::uint8_t code);
// Ctrl with a letter ('A'..'Z' or 'a'..'z'): codes 1..26.
KeyEvent ctrl_letter(char letter);
// Alt with a letter, digit, '-' or '=': code 0.
KeyEvent alt_key(char key);
// Ctrl+Break: the E0-prefixed Scroll Lock with Ctrl held; it has no character.
KeyEvent ctrl_break();
// The release of the key of `press`.
KeyEvent release_of(KeyEvent press);

class FakeTerminal final : public Terminal {
 public:
  // The script, delivered in order.
  FakeTerminal& key(const KeyEvent& event);
  FakeTerminal& keys(std::initializer_list<KeyEvent> events);
  FakeTerminal& type(std::string_view text);  // each byte as char_key
  FakeTerminal& press(PcKey key, std::uint8_t modifiers = 0) { return this->key(named_key(key, modifiers)); }
  // A pause in the typing: the next poll that waits gets no key, and polls that do not wait
  // stop here, so the keys after it arrive later: with the poll after that one. A poll that waits
  // for ever waits through every pause to the next key.
  FakeTerminal& idle();

  std::size_t keys_left() const;  // scripted events not yet delivered
  bool idle_next() const { return !script_.empty() && !script_.front(); }

  // What the program did.
  int frames() const { return frames_; }
  const TextScreen& last_frame() const { return last_frame_; }  // a blank screen before the first
  int bells() const { return bells_; }
  int frames_at_last_bell() const { return frames_at_last_bell_; }  // -1 while no bell rang
  int discards() const { return discards_; }
  int waits() const { return waits_; }  // polls with a timeout above zero
  // The timeout of every poll that waited, in order: wait_forever for a wait that only an event
  // ends.
  const std::vector<std::chrono::milliseconds>& wait_timeouts() const { return wait_timeouts_; }

  // Terminal.
  void present(const TextScreen& screen) override;
  std::optional<KeyEvent> poll_key(std::chrono::milliseconds timeout) override;
  // The script's next entry is a key that has arrived: not behind a pause, nor right after one.
  bool key_pending() override;
  void bell() override;
  // Drops the scripted events before the next idle(): they stand for the keys already typed.
  void discard_pending_keys() override;

 private:
  std::deque<std::optional<KeyEvent>> script_;  // an empty entry is an idle()
  TextScreen last_frame_{};
  int frames_ = 0;
  int bells_ = 0;
  int frames_at_last_bell_ = -1;
  int discards_ = 0;
  int waits_ = 0;
  std::vector<std::chrono::milliseconds> wait_timeouts_;
  int empty_polls_ = 0;             // polls in a row that neither waited nor got a key
  bool pause_just_passed_ = false;  // the last poll passed an idle()
};

}  // namespace tivora
