#include "vt/kitty_keys.hpp"

#include "pc/keypad_keys.hpp"

namespace tivora {
namespace {

struct FunctionalKey {
  std::uint32_t number;
  KeyId id;
};

// The key numbers of the keys that type no text (and the keypad's, whose text is fixed). The
// keypad's cursor keys are not grey; right Ctrl, right Alt and AltGr are.
constexpr auto functional_keys = std::to_array<FunctionalKey>({
    {27, {KeyKind::escape, pc_key::escape, false, 0}},
    {13, {KeyKind::enter, pc_key::enter, false, 0}},
    {9, {KeyKind::tab, pc_key::tab, false, 0}},
    {127, {KeyKind::backspace, pc_key::backspace, false, 0}},
    {57358, plain_key(pc_key::caps_lock)},
    {57359, plain_key(pc_key::scroll_lock)},
    {57360, plain_key(pc_key::num_lock)},
    {57361, plain_key(pc_key::print_screen, true)},
    {57362, {KeyKind::pause, pc_key::pause, false, 0}},
    {57399, keypad_key('0')},
    {57400, keypad_key('1')},
    {57401, keypad_key('2')},
    {57402, keypad_key('3')},
    {57403, keypad_key('4')},
    {57404, keypad_key('5')},
    {57405, keypad_key('6')},
    {57406, keypad_key('7')},
    {57407, keypad_key('8')},
    {57408, keypad_key('9')},
    {57409, keypad_key('.')},
    {57410, keypad_key('/')},
    {57411, keypad_key('*')},
    {57412, keypad_key('-')},
    {57413, keypad_key('+')},
    {57414, {KeyKind::enter, pc_key::enter, true, 0}},
    {57415, keypad_key('=')},
    {57416, keypad_key(',')},
    {57417, plain_key(pc_key::left)},
    {57418, plain_key(pc_key::right)},
    {57419, plain_key(pc_key::up)},
    {57420, plain_key(pc_key::down)},
    {57421, plain_key(pc_key::page_up)},
    {57422, plain_key(pc_key::page_down)},
    {57423, plain_key(pc_key::home)},
    {57424, plain_key(pc_key::end)},
    {57425, plain_key(pc_key::insert)},
    {57426, plain_key(pc_key::del)},
    {57427, plain_key(pc_key::keypad_5)},
    {57441, plain_key(pc_key::left_shift)},
    {57442, plain_key(pc_key::ctrl)},
    {57443, plain_key(pc_key::alt)},
    {57447, plain_key(pc_key::right_shift)},
    {57448, plain_key(pc_key::ctrl, true)},
    {57449, plain_key(pc_key::alt, true)},
    {57453, plain_key(pc_key::alt, true)},  // AltGr, the right Alt of other layouts
});

// Key numbers from here on name keys that type no text; those not above (F13 and up, media
// keys, Super, Hyper, Meta) have no PC key and are dropped.
constexpr std::uint32_t first_functional_number = 0xE000;  // the private use area
constexpr std::uint32_t last_functional_number = 0xF8FF;
constexpr std::uint32_t text_field = 2;

const KeyId* find_functional(std::uint32_t number) {
  for (const FunctionalKey& entry : functional_keys) {
    if (entry.number == number) return &entry.id;
  }
  return nullptr;
}

// What a text key types when the terminal sends no text: the key's own character, a letter in
// upper case with Shift or Caps Lock (not both).
char32_t typed_by_key(std::uint32_t number, const KeyFields& fields) {
  const bool upper = ((fields.modifiers & modifier::shift) != 0) != fields.caps_lock;
  if (upper && number >= 'a' && number <= 'z') return number - 'a' + 'A';
  return number;
}

}  // namespace

void KittyHeldKeys::press(std::uint32_t key_number, char32_t typed) {
  for (std::size_t i = 0; i < count_; ++i) {
    if (held_[i].key_number == key_number) {
      held_[i].typed = typed;
      return;
    }
  }
  if (count_ == held_.size()) {  // forget the oldest
    for (std::size_t i = 1; i < count_; ++i) held_[i - 1] = held_[i];
    --count_;
  }
  held_[count_++] = {key_number, typed};
}

std::optional<char32_t> KittyHeldKeys::release(std::uint32_t key_number) {
  for (std::size_t i = 0; i < count_; ++i) {
    if (held_[i].key_number == key_number) {
      const char32_t typed = held_[i].typed;
      for (std::size_t j = i + 1; j < count_; ++j) held_[j - 1] = held_[j];
      --count_;
      return typed;
    }
  }
  return std::nullopt;
}

KittyKeys kitty_keys(const CsiParameters& parameters, KittyHeldKeys& held) {
  KittyKeys result;
  const std::uint32_t number = parameters.value(0);
  const auto fields = key_fields(parameters, 1);
  if (parameters.marker != 0 || !fields) return result;
  if (const KeyId* id = find_functional(number)) {
    result.keys[result.count++] = {*id, fields->modifiers, fields->release};
    return result;
  }
  if (number < ' ' || number > 0x10FFFF) return result;
  if (number >= first_functional_number && number <= last_functional_number) return result;

  TerminalKey key = character_key(number, fields->modifiers);
  key.release = fields->release;
  if (fields->release) {
    key.id.typed = held.release(number).value_or(typed_by_key(number, *fields));
    result.keys[result.count++] = key;
    return result;
  }
  const std::size_t text_length = parameters.value(text_field) == 0 ? 0 : parameters.part_counts[text_field];
  key.id.typed = text_length == 0 ? typed_by_key(number, *fields) : parameters.value(text_field);
  held.press(number, key.id.typed);
  result.keys[result.count++] = key;
  for (std::size_t i = 1; i < text_length && result.count < result.keys.size(); ++i) {
    key.id.typed = parameters.value(text_field, i);
    result.keys[result.count++] = key;
  }
  return result;
}

}  // namespace tivora
