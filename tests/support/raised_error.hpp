#pragma once
// The RunError an action raises, for assertions.

#include <cstdint>
#include <optional>

#include "common/run_error.hpp"

namespace tivora {

// The number of the RunError that `action` raises; empty when it raises none.
template <typename Action>
std::optional<std::uint8_t> raised_error(Action&& action) {
  try {
    action();
  } catch (const RunError& raised) {
    return raised.number();
  }
  return std::nullopt;
}

// The RunError itself, when the test also looks at its address.
template <typename Action>
std::optional<RunError> raised_run_error(Action&& action) {
  try {
    action();
  } catch (const RunError& raised) {
    return raised;
  }
  return std::nullopt;
}

}  // namespace tivora
