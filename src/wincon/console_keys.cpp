#include "wincon/console_keys.hpp"

#include <array>

#include "pc/keypad_keys.hpp"

namespace tivora {
namespace {

struct NamedKey {
  std::uint16_t virtual_key;
  KeyId id;
};

// The keys that the virtual-key code alone names. The cursor and editing keys are listed for the
// keypad (without Num Lock); with the enhanced flag they are the grey block's.
constexpr auto named_keys = std::to_array<NamedKey>({
    {virtual_key::back, {KeyKind::backspace, pc_key::backspace, false, 0}},
    {virtual_key::tab, {KeyKind::tab, pc_key::tab, false, 0}},
    {virtual_key::enter, {KeyKind::enter, pc_key::enter, false, 0}},
    {virtual_key::escape, {KeyKind::escape, pc_key::escape, false, 0}},
    {virtual_key::pause, {KeyKind::pause, pc_key::pause, false, 0}},
    {virtual_key::capital, plain_key(pc_key::caps_lock)},
    {virtual_key::num_lock, plain_key(pc_key::num_lock)},
    {virtual_key::scroll, plain_key(pc_key::scroll_lock)},
    {virtual_key::snapshot, plain_key(pc_key::print_screen, true)},
    {virtual_key::shift, plain_key(pc_key::left_shift)},
    {virtual_key::left_shift, plain_key(pc_key::left_shift)},
    {virtual_key::right_shift, plain_key(pc_key::right_shift)},
    {virtual_key::control, plain_key(pc_key::ctrl)},
    {virtual_key::left_control, plain_key(pc_key::ctrl)},
    {virtual_key::right_control, plain_key(pc_key::ctrl, true)},
    {virtual_key::menu, plain_key(pc_key::alt)},
    {virtual_key::left_menu, plain_key(pc_key::alt)},
    {virtual_key::right_menu, plain_key(pc_key::alt, true)},
    {virtual_key::clear, plain_key(pc_key::keypad_5)},
    {virtual_key::prior, plain_key(pc_key::page_up)},
    {virtual_key::next, plain_key(pc_key::page_down)},
    {virtual_key::end, plain_key(pc_key::end)},
    {virtual_key::home, plain_key(pc_key::home)},
    {virtual_key::left, plain_key(pc_key::left)},
    {virtual_key::up, plain_key(pc_key::up)},
    {virtual_key::right, plain_key(pc_key::right)},
    {virtual_key::down, plain_key(pc_key::down)},
    {virtual_key::insert, plain_key(pc_key::insert)},
    {virtual_key::del, plain_key(pc_key::del)},
    {virtual_key::numpad_0 + 0, keypad_key('0')},
    {virtual_key::numpad_0 + 1, keypad_key('1')},
    {virtual_key::numpad_0 + 2, keypad_key('2')},
    {virtual_key::numpad_0 + 3, keypad_key('3')},
    {virtual_key::numpad_0 + 4, keypad_key('4')},
    {virtual_key::numpad_0 + 5, keypad_key('5')},
    {virtual_key::numpad_0 + 6, keypad_key('6')},
    {virtual_key::numpad_0 + 7, keypad_key('7')},
    {virtual_key::numpad_0 + 8, keypad_key('8')},
    {virtual_key::numpad_0 + 9, keypad_key('9')},
    {virtual_key::multiply, keypad_key('*')},
    {virtual_key::add, keypad_key('+')},
    {virtual_key::separator, keypad_key(',')},
    {virtual_key::subtract, keypad_key('-')},
    {virtual_key::decimal, keypad_key('.')},
    {virtual_key::divide, keypad_key('/')},
});

bool is_cursor_block(std::uint16_t vk) {
  return (vk >= virtual_key::prior && vk <= virtual_key::down) || vk == virtual_key::insert ||
         vk == virtual_key::del;
}

const KeyId* find_named(std::uint16_t vk) {
  for (const NamedKey& entry : named_keys) {
    if (entry.virtual_key == vk) return &entry.id;
  }
  return nullptr;
}

std::optional<KeyId> function_key(std::uint16_t vk) {
  if (vk < virtual_key::f1 || vk > virtual_key::f12) return std::nullopt;
  const int n = vk - virtual_key::f1;  // 0 for F1
  if (n < 10) return plain_key(static_cast<std::uint8_t>(pc_key::f1 + n));
  return plain_key(n == 10 ? pc_key::f11 : pc_key::f12);
}

// What a key of the main block types on the US layout without Shift, by its virtual-key code:
// the letters and digits are their own codes, the punctuation keys the OEM codes.
char32_t us_character(std::uint16_t vk) {
  if (vk >= 'A' && vk <= 'Z') return vk - 'A' + 'a';
  if ((vk >= '0' && vk <= '9') || vk == virtual_key::space) return vk;
  switch (vk) {
    case 0xBA: return ';';
    case 0xBB: return '=';
    case 0xBC: return ',';
    case 0xBD: return '-';
    case 0xBE: return '.';
    case 0xBF: return '/';
    case 0xC0: return '`';
    case 0xDB: return '[';
    case 0xDC: return '\\';
    case 0xDD: return ']';
    case 0xDE: return '\'';
    default: return 0;
  }
}

std::uint8_t modifiers_of(std::uint32_t control_keys) {
  std::uint8_t modifiers = 0;
  if ((control_keys & console_control::shift) != 0) modifiers |= modifier::shift;
  if ((control_keys & (console_control::left_ctrl | console_control::right_ctrl)) != 0)
    modifiers |= modifier::ctrl;
  if ((control_keys & (console_control::left_alt | console_control::right_alt)) != 0)
    modifiers |= modifier::alt;
  return modifiers;
}

bool is_surrogate(char16_t c) { return c >= 0xD800 && c <= 0xDFFF; }

bool is_modifier_key(std::uint8_t key) {
  return key == pc_key::ctrl || key == pc_key::alt || key == pc_key::left_shift || key == pc_key::right_shift;
}

}  // namespace

std::optional<TerminalKey> console_terminal_key(const ConsoleKeyRecord& record) {
  const std::uint16_t vk = record.virtual_key;
  const bool enhanced = (record.control_keys & console_control::enhanced) != 0;
  std::uint8_t modifiers = modifiers_of(record.control_keys);
  const bool release = !record.key_down;

  if (vk == virtual_key::cancel) {
    // Ctrl+Break: the Pause key with Ctrl, which the PC model reads as the Break.
    return TerminalKey{{KeyKind::pause, pc_key::pause, false, 0},
                       static_cast<std::uint8_t>(modifiers | modifier::ctrl),
                       release};
  }
  if (const KeyId* named = find_named(vk)) {
    KeyId id = *named;
    if (enhanced && is_cursor_block(vk)) id = cursor_block_key(id.key);
    if (enhanced && vk == virtual_key::enter) id.grey = true;  // the keypad's Enter
    if (vk == virtual_key::shift && record.scan_code == pc_key::right_shift) id.key = pc_key::right_shift;
    if ((vk == virtual_key::control || vk == virtual_key::menu) && enhanced) id.grey = true;  // the right one
    return TerminalKey{id, modifiers, release};
  }
  if (const auto f = function_key(vk)) return TerminalKey{*f, modifiers, release};

  if (is_surrogate(record.character)) return std::nullopt;
  const bool ctrl = (modifiers & modifier::ctrl) != 0;
  const bool alt = (modifiers & modifier::alt) != 0;
  char32_t typed = record.character;
  if (ctrl && alt && typed >= 0x20 && typed != 0x7F) {
    // AltGr, which the console reports as Ctrl and Alt held, typed a character of its own.
    modifiers &= static_cast<std::uint8_t>(~(modifier::ctrl | modifier::alt));
  } else if ((ctrl || alt || typed == 0) && us_character(vk) != 0) {
    // With Ctrl or Alt the record gives a control code or nothing: the key's own character
    // tells which control code the PC gives, or that Alt gives none.
    typed = us_character(vk);
  }
  if (typed == 0) return std::nullopt;  // a key the PC has not
  TerminalKey key = character_key(typed, modifiers);
  key.modifiers = modifiers;
  if (record.scan_code != 0 && record.scan_code < 0x80)
    key.id.key = static_cast<std::uint8_t>(record.scan_code);
  key.release = release;
  return key;
}

ConsoleKeys::Events ConsoleKeys::follow(const ConsoleKeyRecord& record) {
  const auto key = console_terminal_key(record);
  if (!key) return {};
  const Events events = keyboard_.follow(*key);
  const std::optional<KeyEvent>& event = events.key;
  if (!event) return events;

  if (record.virtual_key == virtual_key::cancel && !event->release) {
    // Ctrl+Break may come as the key and as the console's signal: the second report of the same
    // press, with no other key between, is dropped.
    const BreakSource source =
        (record.control_keys & console_control::from_signal) != 0 ? BreakSource::signal : BreakSource::key;
    const bool repeat = last_break_ != BreakSource::none && last_break_ != source;
    last_break_ = repeat ? BreakSource::none : source;
    if (repeat) return {};
  } else if (!event->release && !is_modifier_key(event->key)) {
    last_break_ = BreakSource::none;
  }
  // Alt's release ends a number typed on the keypad; the character the console composed itself
  // and put on that release is the same number, read by the console's code page: not taken.
  return events;
}

ConsoleKeyRecord ctrl_c_signal_record() {
  return {true, 'C', 0x2E, 3, console_control::left_ctrl | console_control::from_signal};
}

ConsoleKeyRecord break_signal_record() {
  return {true, virtual_key::cancel, pc_key::scroll_lock, 0,
          console_control::left_ctrl | console_control::enhanced | console_control::from_signal};
}

}  // namespace tivora
