#include "vt/legacy_keys.hpp"

#include <array>
#include <string_view>

#include "pc/keypad_keys.hpp"

namespace tivora {
namespace {

constexpr KeyId function_key(unsigned n) {  // F1..F12
  return plain_key(static_cast<std::uint8_t>(n <= 10 ? pc_key::f1 + n - 1 : pc_key::f11 + n - 11));
}

struct FinalKey {
  char final_byte;
  KeyId id;
};

// The finals the two forms share: "CSI 1 ; m final" (also "CSI final") of xterm and VT, and
// "SS3 final", the application cursor and keypad forms.
constexpr auto shared_finals = std::to_array<FinalKey>({
    {'A', cursor_block_key(pc_key::up)},
    {'B', cursor_block_key(pc_key::down)},
    {'C', cursor_block_key(pc_key::right)},
    {'D', cursor_block_key(pc_key::left)},
    {'H', cursor_block_key(pc_key::home)},
    {'F', cursor_block_key(pc_key::end)},
    {'E', plain_key(pc_key::keypad_5)},
    {'P', function_key(1)},
    {'Q', function_key(2)},
    {'R', function_key(3)},
    {'S', function_key(4)},
});

// CSI's own: G is the Linux console's keypad 5, Z is Shift+Tab.
constexpr auto csi_finals = std::to_array<FinalKey>({
    {'G', plain_key(pc_key::keypad_5)},
    {'Z', {KeyKind::tab, pc_key::tab, false, 0}},
});

// SS3's own: u is rxvt's keypad 5; the keypad's Enter and characters.
constexpr auto ss3_finals = std::to_array<FinalKey>({
    {'u', plain_key(pc_key::keypad_5)},
    {'M', {KeyKind::enter, pc_key::enter, true, 0}},
    {'j', keypad_key('*')},
    {'k', keypad_key('+')},
    {'m', keypad_key('-')},
    {'n', keypad_key('.')},
    {'o', keypad_key('/')},
    {'l', keypad_key(',')},
    {'X', keypad_key('=')},
    {'p', keypad_key('0')},
    {'q', keypad_key('1')},
    {'r', keypad_key('2')},
    {'s', keypad_key('3')},
    {'t', keypad_key('4')},
    {'v', keypad_key('6')},
    {'w', keypad_key('7')},
    {'x', keypad_key('8')},
    {'y', keypad_key('9')},
});

// rxvt's modified arrows: "CSI a".."CSI d" with Shift, "SS3 a".."SS3 d" with Ctrl.
constexpr auto rxvt_arrows = std::to_array<FinalKey>({
    {'a', cursor_block_key(pc_key::up)},
    {'b', cursor_block_key(pc_key::down)},
    {'c', cursor_block_key(pc_key::right)},
    {'d', cursor_block_key(pc_key::left)},
});

struct TildeKey {
  std::uint32_t number;
  KeyId id;
};

// "CSI n ; m ~": 1 and 4 are the Linux console's Home and End, 7 and 8 rxvt's; 11..14 are the
// F1..F4 of rxvt and old xterm; 57427 is the kitty protocol's keypad 5.
constexpr auto tilde_keys = std::to_array<TildeKey>({
    {1, cursor_block_key(pc_key::home)},
    {2, cursor_block_key(pc_key::insert)},
    {3, cursor_block_key(pc_key::del)},
    {4, cursor_block_key(pc_key::end)},
    {5, cursor_block_key(pc_key::page_up)},
    {6, cursor_block_key(pc_key::page_down)},
    {7, cursor_block_key(pc_key::home)},
    {8, cursor_block_key(pc_key::end)},
    {11, function_key(1)},
    {12, function_key(2)},
    {13, function_key(3)},
    {14, function_key(4)},
    {15, function_key(5)},
    {17, function_key(6)},
    {18, function_key(7)},
    {19, function_key(8)},
    {20, function_key(9)},
    {21, function_key(10)},
    {23, function_key(11)},
    {24, function_key(12)},
    {57427, plain_key(pc_key::keypad_5)},
});

constexpr std::uint32_t modify_other_keys = 27;  // "CSI 27 ; m ; code ~"

// The character keys Ctrl gives the control bytes 0x00..0x1F with (0x1B is the Esc key).
constexpr std::string_view control_characters = "2abcdefghijklmnopqrstuvwxyz[\\]6-";

template <typename Table>
const KeyId* find_final(const Table& table, char final_byte) {
  for (const FinalKey& entry : table) {
    if (entry.final_byte == final_byte) return &entry.id;
  }
  return nullptr;
}

// A final of CSI or SS3: one both share, or one of the form's own.
template <typename Table>
const KeyId* form_final(const Table& own, char final_byte) {
  if (const KeyId* shared = find_final(shared_finals, final_byte)) return shared;
  return find_final(own, final_byte);
}

std::optional<TerminalKey> with_fields(const KeyId* id, const CsiParameters& parameters, std::size_t field,
                                       std::uint8_t added_modifiers = 0) {
  if (id == nullptr) return std::nullopt;
  const auto fields = key_fields(parameters, field);
  if (!fields) return std::nullopt;
  return TerminalKey{*id, static_cast<std::uint8_t>(fields->modifiers | added_modifiers), fields->release};
}

std::optional<TerminalKey> tilde_key(const CsiParameters& parameters, std::uint8_t added_modifiers) {
  const std::uint32_t number = parameters.value(0);
  if (number == modify_other_keys && added_modifiers == 0) {
    const auto fields = key_fields(parameters, 1);
    const std::uint32_t code_point = parameters.value(2);
    if (!fields || code_point == 0 || code_point > 0x10FFFF) return std::nullopt;
    return code_point_key(code_point, fields->modifiers);
  }
  for (const TildeKey& entry : tilde_keys) {
    if (entry.number == number) return with_fields(&entry.id, parameters, 1, added_modifiers);
  }
  return std::nullopt;  // among others the paste markers 200 and 201
}

}  // namespace

TerminalKey control_byte_key(unsigned char byte) {
  switch (byte) {
    case 0x09: return {{KeyKind::tab, pc_key::tab, false, 0}, 0, false};
    case 0x0D: return {{KeyKind::enter, pc_key::enter, false, 0}, 0, false};
    case 0x1B: return {{KeyKind::escape, pc_key::escape, false, 0}, 0, false};
    case 0x7F: return {{KeyKind::backspace, pc_key::backspace, false, 0}, 0, false};
    default:
      return character_key(static_cast<unsigned char>(control_characters[byte & 0x1F]), modifier::ctrl);
  }
}

std::optional<TerminalKey> csi_key(const CsiParameters& parameters, char final_byte) {
  if (parameters.marker != 0) return std::nullopt;
  switch (final_byte) {
    case '~': return tilde_key(parameters, 0);
    case '$': return tilde_key(parameters, modifier::shift);  // rxvt
    case '^': return tilde_key(parameters, modifier::ctrl);
    case '@': return tilde_key(parameters, modifier::ctrl | modifier::shift);
    case 'Z': return with_fields(find_final(csi_finals, final_byte), parameters, 1, modifier::shift);
    case 'h':
      // st's Insert while the keypad is not in transmit mode, the bytes of "set insert mode".
      if (parameters.field_count != 1 || parameters.value(0) != 4) return std::nullopt;
      return TerminalKey{cursor_block_key(pc_key::insert), 0, false};
    default: break;
  }
  if (const KeyId* arrow = find_final(rxvt_arrows, final_byte)) {
    return with_fields(arrow, parameters, 1, modifier::shift);
  }
  // Keys put 1 (or nothing) before the modifier number; other numbers are reports, such as a
  // cursor position report nobody awaits.
  if (parameters.value(0) > 1) return std::nullopt;
  return with_fields(form_final(csi_finals, final_byte), parameters, 1);
}

std::optional<TerminalKey> ss3_key(const CsiParameters& parameters, char final_byte) {
  if (parameters.marker != 0) return std::nullopt;
  // Old terminals put the modifier number alone: "SS3 5 P".
  const std::size_t field = parameters.field_count == 1 ? 0 : 1;
  if (const KeyId* arrow = find_final(rxvt_arrows, final_byte)) {
    return with_fields(arrow, parameters, field, modifier::ctrl);
  }
  return with_fields(form_final(ss3_finals, final_byte), parameters, field);
}

std::optional<TerminalKey> linux_function_key(char final_byte) {
  if (final_byte < 'A' || final_byte > 'E') return std::nullopt;
  return TerminalKey{function_key(static_cast<unsigned>(final_byte - 'A' + 1)), 0, false};
}

}  // namespace tivora
