#pragma once
// The parameters of a control sequence: numbers in fields separated by ';', each field in parts
// separated by ':', after an optional private marker (one of < = > ?).

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tivora {

struct CsiParameters {
  static constexpr std::size_t max_fields = 4;
  static constexpr std::size_t max_parts = 8;

  char marker = 0;  // the private marker, or 0
  std::size_t field_count = 0;
  std::array<std::size_t, max_fields> part_counts{};
  std::array<std::array<std::uint32_t, max_parts>, max_fields> values{};  // 0 when empty

  // The number in a part; 0 when it is empty or absent.
  std::uint32_t value(std::size_t field, std::size_t part = 0) const {
    return field < field_count && part < part_counts[field] ? values[field][part] : 0;
  }
};

// The parameter bytes of a sequence (0x30..0x3F); empty when they are not numbers in that shape
// or have more fields or parts than a key uses. Numbers saturate far above any real one.
std::optional<CsiParameters> parse_csi_parameters(std::string_view text);

// The modifiers and event type that key sequences carry in one field: "mods[:event]", with
// mods = 1 + Shift 1 + Alt 2 + Ctrl 4 (the higher bits are Super, Hyper, Meta, Caps Lock 64
// and Num Lock 128) and event 1 press, 2 repeat, 3 release.
struct KeyFields {
  std::uint8_t modifiers = 0;  // modifier bits
  bool caps_lock = false;
  bool release = false;
};

// Empty when the event type is not one of the three.
std::optional<KeyFields> key_fields(const CsiParameters& parameters, std::size_t field);

}  // namespace tivora
