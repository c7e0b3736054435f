#pragma once
// Terminal bytes in, PC key events out.
//
// The decoder knows every way a terminal sends keys: xterm, VT, rxvt and Linux console escape
// sequences (with their modifier numbers), xterm's modifyOtherKeys form, the kitty keyboard
// protocol with presses and releases of every key, control bytes and UTF-8 text (mapped to code
// page 437). It needs no mode switch: the forms do not clash. The program asks for no cursor
// position report, so "CSI 1;2R" is always Shift+F3. st's Insert with the keypad in local mode,
// "CSI 4 h", is Insert too; its Delete there, "CSI P", is the kitty protocol's F1 (the adapter
// puts the keypad in transmit mode, where st sends "CSI 3 ~").
//
// Every sequence, known or not, is taken or dropped whole; a sequence that runs on past
// `max_sequence_length` bytes is skipped to its final byte without holding its bytes. Text that
// is not valid UTF-8, and characters that code page 437 lacks, are dropped.
//
// Terminal strings (OSC "ESC ]", DCS "ESC P", APC "ESC _", PM "ESC ^", SOS "ESC X") are no keys:
// a late reply to another program's query, or a multiplexer's string, is dropped whole. A string
// ends with BEL or ST: "ESC \", or U+009C, which is the bytes C2 9C in UTF-8 (a lone byte 0x9C is
// part of a character of the string's UTF-8 text, as in "E7 9C BC"). Its bytes are dropped as
// they come and none is held, however long it runs, as a terminal drops what passes its buffer.
// A string never swallows the user's keys for ever, since what ends a reply that never ends is
// - any other control byte (Enter, Backspace, Tab, Ctrl with a letter): no reply holds one, so
//   the string is broken off there and the byte counts; an ESC begins the next sequence;
// - a pause: when no byte came within `escape_timeout`, the string is over.
// An introducer alone when the wait expires is its Alt key (Alt+], Alt+Shift+P, ...), as with
// "ESC [". The 8-bit introducers begin no string: in UTF-8 their code points are xterm's Alt with
// a Ctrl key (below), and a terminal sends them only when told to use 8-bit controls, which the
// program never does.
//
// The Esc key and an Alt-prefixed key both start with the byte 0x1B. A lone 0x1B waits: the
// adapter calls `expire_partial` when no further byte came within `escape_timeout` (50 ms: a
// sequence from a local terminal arrives in one read, and a key typed after Esc within 50 ms is
// rare), and the wait then gives the Esc key. An incomplete sequence is then dropped whole; only
// "ESC [" and "ESC O" alone give Alt+[ and Alt+Shift+O. With the kitty protocol Esc comes as
// "CSI 27 u" and needs no wait.
//
// What the events carry, as a PC keyboard reports it:
// - code: the character code (letters, digits and punctuation as typed; Enter 13, Ctrl+Enter 10,
//   Esc 27, Backspace 8, Ctrl+Backspace 127, Tab 9, Ctrl+A..Z 1..26, Ctrl+[ \ ] 6 - 27..31,
//   Ctrl+2 and Ctrl+Space 0). Keys without a character give 0: F-keys, Shift+Tab, keypad 5, lock
//   and modifier keys, and every key with Alt. The grey cursor and editing keys give 0xE0 (0 with
//   Alt) with `grey` set, as an enhanced keyboard reports them; a terminal sends the keypad's
//   cursor keys the same way, so only the kitty protocol tells those apart (code 0, not grey).
// - key: the make code (pc_key). For a character it is the US layout's key of that ASCII
//   character (Shift is added where the US layout needs it); pc_key::other_character for a
//   character the US layout lacks. So Alt or Ctrl with such a character (Alt+é: "ESC C3 A9") is a
//   key like Alt with a letter, never the Break's empty entry in the queue.
// - modifiers and release (releases come only from the kitty protocol; a repeat is a press).
//
// Backspace: a terminal sends 0x7F for Backspace and 0x08 for Ctrl+Backspace or Ctrl+H. 0x7F is
// the Backspace key (code 8); 0x08 is Ctrl+H (code 8): both erase in the editor, as on a PC.
// Ctrl+Backspace (code 127) comes only where the terminal tells it apart: the kitty protocol and
// modifyOtherKeys.
//
// Alt as bit 7: xterm can send Alt+key by setting bit 7, which in UTF-8 gives the code point
// key + 0x80. Only the C1 code points U+0080..U+009F are read so (as Alt+Ctrl+@ .. Alt+Ctrl+_),
// since U+00A0 and up are the letters of other layouts (U+00E4 is ä, not Alt+d).
//
// Interruption keys. Most terminals cannot send Break, Pause or Print Screen, so three Ctrl+Alt
// combinations stand for them in every mode; with the kitty protocol the real keys work too:
//
//   typed                   event                                         its release
//   Ctrl+Alt+B, Ctrl+Pause  the Break: key scroll_lock, Ctrl, code 0        dropped
//   Ctrl+Alt+S, Pause       the pause: key num_lock, Ctrl, code 0           dropped
//   Ctrl+Alt+P              printer echo: key print_screen, grey, Ctrl, 0   kept
//
// The stand-ins drop Alt and keep Shift; they take the place of the Ctrl+Alt key in every table.
// Pause adds Ctrl, as the PC sends Pause as Ctrl+Num Lock; Alt+Pause keeps Alt. Break and Pause
// have no release on a PC. A stand-in's letter is let go as the real key is, whether Ctrl and Alt
// were let go before it or not (pc_keyboard). With the kitty protocol, Ctrl+Scroll Lock, Ctrl+Num Lock and
// Ctrl+Print Screen come as themselves, releases included.
//
// Alt with a number on the keypad (kitty protocol only, as it reports keypad keys and the Alt
// release): the digits typed on the keypad while Alt is held give, when Alt is released, one
// press with that number modulo 256 as its code and key 0 (none when the number is 0).

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "console/key_event.hpp"
#include "pc/pc_keyboard.hpp"
#include "vt/kitty_keys.hpp"

namespace tivora {

// The kitty keyboard protocol's answer to the flags query "\x1b[?u": "\x1b[?{flags}u".
struct KittyFlagsReply {
  unsigned flags = 0;
  friend constexpr bool operator==(const KittyFlagsReply&, const KittyFlagsReply&) = default;
};

// The primary device attributes reply "\x1b[?{params}c"; it answers "\x1b[c".
struct DeviceAttributesReply {
  friend constexpr bool operator==(const DeviceAttributesReply&, const DeviceAttributesReply&) = default;
};

using DecodedInput = std::variant<KeyEvent, KittyFlagsReply, DeviceAttributesReply>;

class KeyDecoder {
 public:
  static constexpr std::chrono::milliseconds escape_timeout{50};
  // The longest sequence held while it is incomplete; the longest real one (a kitty key with
  // all its fields and a few code points of text) is about 60 bytes.
  static constexpr std::size_t max_sequence_length = 128;

  // Decodes the bytes; complete items wait for `next`, an incomplete sequence at the end stays.
  void feed(std::string_view bytes);

  // The next complete item, in the order of the bytes.
  std::optional<DecodedInput> next();

  // True when bytes of an incomplete sequence or a lone Esc wait for more, or a string is open.
  bool holds_partial() const { return !held_.empty() || skipping_ || in_string_; }

  // No further byte came within `escape_timeout`: a lone ESC becomes the Esc key (ESC ESC
  // Alt+Esc); an incomplete sequence is dropped whole, and an open string ends.
  void expire_partial();

  // Throws away every item not yet taken and every byte held.
  void discard_pending();

  // Bytes taken into items or dropped so far; all bytes fed minus this are held.
  std::uint64_t bytes_consumed() const { return consumed_; }

 private:
  std::size_t decode(std::string_view bytes, std::uint8_t alt);
  std::size_t decode_escape(std::string_view bytes);
  std::size_t decode_csi(std::string_view bytes, std::uint8_t alt);
  std::size_t decode_ss3(std::string_view bytes, std::uint8_t alt);
  std::size_t decode_text(std::string_view bytes, std::uint8_t alt);
  std::size_t skip_sequence(std::string_view bytes);
  std::size_t skip_string(std::string_view bytes);
  void take_csi(std::string_view parameters, char final_byte, std::uint8_t alt);
  void emit(TerminalKey key, std::uint8_t alt);

  std::string held_;        // bytes of an incomplete sequence
  bool skipping_ = false;   // inside an overlong sequence: dropping bytes up to its final byte
  bool in_string_ = false;  // inside a terminal string: dropping bytes up to its end
  std::uint64_t consumed_ = 0;
  KittyHeldKeys held_keys_;
  PcKeyboard keyboard_;
  std::deque<DecodedInput> items_;
};

}  // namespace tivora
