#include "pc/us_layout.hpp"

#include <array>
#include <string_view>

namespace tivora {
namespace {

// The rows of the US layout, each with the make code of its first key; the make codes of a row
// count up from there. Unshifted and shifted characters share a key.
struct LayoutRow {
  std::uint8_t first_key;
  std::string_view plain;
  std::string_view shifted;
};

constexpr std::array<LayoutRow, 5> layout_rows{{
    {0x02, "1234567890-=", "!@#$%^&*()_+"},
    {0x10, "qwertyuiop[]", "QWERTYUIOP{}"},
    {0x1E, "asdfghjkl;'`", "ASDFGHJKL:\"~"},
    {0x2B, "\\zxcvbnm,./", "|ZXCVBNM<>?"},
    {0x39, " ", ""},
}};

constexpr char32_t first_printable = 0x20;
constexpr char32_t last_printable = 0x7E;

struct LayoutTable {
  std::array<UsLayoutKey, last_printable - first_printable + 1> keys{};
};

constexpr LayoutTable make_layout_table() {
  LayoutTable table;
  for (const LayoutRow& row : layout_rows) {
    for (std::size_t i = 0; i < row.plain.size(); ++i) {
      const auto key = static_cast<std::uint8_t>(row.first_key + i);
      table.keys[static_cast<unsigned char>(row.plain[i]) - first_printable] = {key, false};
    }
    for (std::size_t i = 0; i < row.shifted.size(); ++i) {
      const auto key = static_cast<std::uint8_t>(row.first_key + i);
      table.keys[static_cast<unsigned char>(row.shifted[i]) - first_printable] = {key, true};
    }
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
