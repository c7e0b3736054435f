#include "vt/csi_parameters.hpp"

#include "console/key_event.hpp"

namespace tivora {
namespace {

constexpr std::uint32_t saturated = 100'000'000;

// Bits of the terminal's modifier number, less one.
constexpr std::uint32_t terminal_shift = 1;
constexpr std::uint32_t terminal_alt = 2;
constexpr std::uint32_t terminal_ctrl = 4;
constexpr std::uint32_t terminal_caps_lock = 64;

constexpr std::uint32_t event_press = 1;
constexpr std::uint32_t event_repeat = 2;
constexpr std::uint32_t event_release = 3;

bool is_marker(char c) { return c >= '<' && c <= '?'; }

}  // namespace

std::optional<CsiParameters> parse_csi_parameters(std::string_view text) {
  CsiParameters parameters;
  if (!text.empty() && is_marker(text.front())) {
    parameters.marker = text.front();
    text.remove_prefix(1);
  }
  if (text.empty()) return parameters;

  std::size_t field = 0;
  std::size_t part = 0;
  parameters.field_count = 1;
  parameters.part_counts[0] = 1;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      std::uint32_t& value = parameters.values[field][part];
      value = value >= saturated ? saturated : value * 10 + static_cast<std::uint32_t>(c - '0');
    } else if (c == ';') {
      if (++field == CsiParameters::max_fields) return std::nullopt;
      part = 0;
      parameters.field_count = field + 1;
      parameters.part_counts[field] = 1;
    } else if (c == ':') {
      if (++part == CsiParameters::max_parts) return std::nullopt;
      parameters.part_counts[field] = part + 1;
    } else {
      return std::nullopt;  // a marker after the start
    }
  }
  return parameters;
}

std::optional<KeyFields> key_fields(const CsiParameters& parameters, std::size_t field) {
  const std::uint32_t event = parameters.value(field, 1);
  if (event != 0 && event != event_press && event != event_repeat && event != event_release) {
    return std::nullopt;
  }
  KeyFields fields;
  fields.release = event == event_release;
  const std::uint32_t number = parameters.value(field, 0);
  if (number == 0) return fields;
  const std::uint32_t bits = number - 1;
  if ((bits & terminal_shift) != 0) fields.modifiers |= modifier::shift;
  if ((bits & terminal_alt) != 0) fields.modifiers |= modifier::alt;
  if ((bits & terminal_ctrl) != 0) fields.modifiers |= modifier::ctrl;
  fields.caps_lock = (bits & terminal_caps_lock) != 0;
  return fields;
}

}  // namespace tivora
