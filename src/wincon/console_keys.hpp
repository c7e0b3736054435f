#pragma once
// The keys of a Windows console as PC key events. A console reports each key as a record with the
// key's virtual-key code, its scan code, the character it types (UTF-16) and the state of the
// control keys; this mapping sees the record's fields only, as plain values, so that it carries
// no system header and runs the same everywhere.

#include <cstdint>
#include <optional>

#include "console/key_event.hpp"
#include "pc/pc_keyboard.hpp"

namespace tivora {

// The fields of a console key record (KEY_EVENT_RECORD) that the mapping reads.
struct ConsoleKeyRecord {
  bool key_down = true;
  std::uint16_t virtual_key = 0;
  std::uint16_t scan_code = 0;
  char16_t character = 0;
  std::uint32_t control_keys = 0;  // console_control bits
};

// The bits of a record's control-key state, as the console gives them.
namespace console_control {
inline constexpr std::uint32_t right_alt = 0x0001;
inline constexpr std::uint32_t left_alt = 0x0002;
inline constexpr std::uint32_t right_ctrl = 0x0004;
inline constexpr std::uint32_t left_ctrl = 0x0008;
inline constexpr std::uint32_t shift = 0x0010;
inline constexpr std::uint32_t num_lock = 0x0020;
inline constexpr std::uint32_t scroll_lock = 0x0040;
inline constexpr std::uint32_t caps_lock = 0x0080;
inline constexpr std::uint32_t enhanced = 0x0100;  // a grey key, or another key with the E0 prefix
// Not the console's: marks the records the program puts into its own input for the console's
// signals, so that they are told from the keys.
inline constexpr std::uint32_t from_signal = 0x80000000;
}  // namespace console_control

// The virtual-key codes the mapping names.
namespace virtual_key {
inline constexpr std::uint16_t cancel = 0x03;  // Ctrl+Break
inline constexpr std::uint16_t back = 0x08;
inline constexpr std::uint16_t tab = 0x09;
inline constexpr std::uint16_t clear = 0x0C;  // keypad 5 without Num Lock
inline constexpr std::uint16_t enter = 0x0D;
inline constexpr std::uint16_t shift = 0x10;
inline constexpr std::uint16_t control = 0x11;
inline constexpr std::uint16_t menu = 0x12;  // Alt
inline constexpr std::uint16_t pause = 0x13;
inline constexpr std::uint16_t capital = 0x14;
inline constexpr std::uint16_t escape = 0x1B;
inline constexpr std::uint16_t space = 0x20;
inline constexpr std::uint16_t prior = 0x21;
inline constexpr std::uint16_t next = 0x22;
inline constexpr std::uint16_t end = 0x23;
inline constexpr std::uint16_t home = 0x24;
inline constexpr std::uint16_t left = 0x25;
inline constexpr std::uint16_t up = 0x26;
inline constexpr std::uint16_t right = 0x27;
inline constexpr std::uint16_t down = 0x28;
inline constexpr std::uint16_t snapshot = 0x2C;  // Print Screen
inline constexpr std::uint16_t insert = 0x2D;
inline constexpr std::uint16_t del = 0x2E;
inline constexpr std::uint16_t numpad_0 = 0x60;  // 0x60..0x69: keypad 0..9 with Num Lock
inline constexpr std::uint16_t multiply = 0x6A;
inline constexpr std::uint16_t add = 0x6B;
inline constexpr std::uint16_t separator = 0x6C;
inline constexpr std::uint16_t subtract = 0x6D;
inline constexpr std::uint16_t decimal = 0x6E;
inline constexpr std::uint16_t divide = 0x6F;
inline constexpr std::uint16_t f1 = 0x70;  // 0x70..0x7B: F1..F12
inline constexpr std::uint16_t f12 = 0x7B;
inline constexpr std::uint16_t num_lock = 0x90;
inline constexpr std::uint16_t scroll = 0x91;
inline constexpr std::uint16_t left_shift = 0xA0;
inline constexpr std::uint16_t right_shift = 0xA1;
inline constexpr std::uint16_t left_control = 0xA2;
inline constexpr std::uint16_t right_control = 0xA3;
inline constexpr std::uint16_t left_menu = 0xA4;
inline constexpr std::uint16_t right_menu = 0xA5;
}  // namespace virtual_key

// The key of one record as the PC keyboard model sees it; empty for a key the PC has not (a
// media key, a Windows key) and for a record that carries half of a character beyond 16 bits.
std::optional<TerminalKey> console_terminal_key(const ConsoleKeyRecord& record);

// Follows the console's records in order and gives the PC key events they stand for: each key
// through the PC keyboard (pc_keyboard), Alt with a number typed on the keypad composed as on the
// PC (the character a console composes itself and delivers with Alt's release is not taken
// again), and the Break counted once when the console reports it both as a key and as its signal.
class ConsoleKeys {
 public:
  using Events = PcKeyEvents;
  Events follow(const ConsoleKeyRecord& record);

 private:
  PcKeyboard keyboard_;
  enum class BreakSource : std::uint8_t { none, key, signal };
  BreakSource last_break_ = BreakSource::none;  // the Break reported since the last other press
};

// The records that stand for the console's signals in the program's own input. A console sends
// Ctrl+C as a signal where it does not give it as a key: it is the key Ctrl+C. Ctrl+Break is the
// Break, which a console may report both ways.
ConsoleKeyRecord ctrl_c_signal_record();
ConsoleKeyRecord break_signal_record();

}  // namespace tivora
