#include "pc/us_layout.hpp"

#include <array>

#include "pc/keyboard_table.hpp"

namespace tivora {
namespace {

constexpr char32_t first_printable = 0x20;
constexpr char32_t last_printable = 0x7E;

struct LayoutTable {
  std::array<UsLayoutKey, last_printable - first_printable + 1> keys{};
};

// The characters of the main block's keys, unshifted and shifted, by character.
constexpr LayoutTable make_layout_table() {
  LayoutTable table;
  for (const KeyboardKey& key : keyboard_keys) {
    if (key.kind != KeyKind::character || key.keypad) continue;
    if (key.us_plain != 0)
      table.keys[static_cast<unsigned char>(key.us_plain) - first_printable] = {key.make_code, false};
    if (key.us_shifted != 0)
      table.keys[static_cast<unsigned char>(key.us_shifted) - first_printable] = {key.make_code, true};
  }
  return table;
}

constexpr LayoutTable layout_table = make_layout_table();

}  // namespace

std::optional<UsLayoutKey> us_layout_key(char32_t character) {
  if (character < first_printable || character > last_printable) return std::nullopt;
  return layout_table.keys[character - first_printable];
}

}  // namespace tivora
