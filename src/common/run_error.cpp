#include "common/run_error.hpp"

#include <array>
#include <utility>

namespace tivora {

std::string_view run_error_message(std::uint8_t number) {
  static constexpr std::array<std::pair<std::uint8_t, std::string_view>, 10> catalogue{{
      {error::illegal_function_call, "Illegal function call"},
      {error::overflow, "Overflow"},
      {error::division_by_zero, "Division by zero"},
      {error::type_mismatch, "Type mismatch"},
      {error::device_timeout, "Device timeout"},
      {error::device_fault, "Device fault"},
      {error::out_of_paper, "Out of paper"},
      {error::device_io_error, "Device I/O error"},
      {error::input_past_end, "Input past end of file"},
      {error::device_unavailable, "Device unavailable"},
  }};
  for (const auto& [n, text] : catalogue) {
    if (n == number) return text;
  }
  return {};
}

namespace {

// The path below the checkout: everything up to the last "src/", "tests/" or "bench/" is dropped,
// so two checkouts in different folders give the same addresses.
std::string_view path_below_tree(std::string_view path) {
  std::size_t below = std::string_view::npos;
  for (std::string_view root : {"/src/", "/tests/", "/bench/"}) {
    const std::size_t at = path.rfind(root);
    if (at != std::string_view::npos && (below == std::string_view::npos || at > below)) below = at;
  }
  if (below != std::string_view::npos) return path.substr(below + 1);
  for (std::string_view root : {"src/", "tests/", "bench/"}) {
    if (path.starts_with(root)) return path;
  }
  if (auto slash = path.rfind('/'); slash != std::string_view::npos) return path.substr(slash + 1);
  return path;
}

// FNV-1a, folded to 16 bits.
std::uint16_t hash16(std::string_view text) {
  std::uint32_t h = 2166136261u;
  for (const char c : text) {
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  return static_cast<std::uint16_t>((h >> 16) ^ (h & 0xFFFFu));
}

}  // namespace

CodeAddress code_address_at(std::string_view file, unsigned line) {
  return {hash16(path_below_tree(file)), static_cast<std::uint16_t>(line)};
}

CodeAddress code_address_of(const Where& where) { return code_address_at(where.file, where.line); }

const char* RunError::what() const noexcept {
  // Every message of the catalogue is a literal, so its data is terminated.
  std::string_view text = message();
  return text.empty() ? "run-time error" : text.data();
}

}  // namespace tivora
