/*
 * Derives the blink phase purely from elapsed time, keeping no state, so callers must measure both
 * functions' argument from the same start.
 */
#include "pc/text_blink.hpp"

#include <algorithm>
#include <cstdint>

namespace tivora {

BlinkPhase blink_phase_at(std::chrono::steady_clock::duration since_start) {
  const auto us =
      std::max<std::int64_t>(0, std::chrono::duration_cast<std::chrono::microseconds>(since_start).count());
  return BlinkPhase{(us / character_blink_half_period.count()) % 2 == 0,
                    (us / cursor_blink_half_period.count()) % 2 == 0};
}

std::chrono::steady_clock::duration until_next_blink_change(std::chrono::steady_clock::duration since_start) {
  using std::chrono::microseconds;
  const auto us = std::max<std::int64_t>(0, std::chrono::duration_cast<microseconds>(since_start).count());
  const std::int64_t characters = character_blink_half_period.count();
  const std::int64_t cursor = cursor_blink_half_period.count();
  // Adding 1 before multiplying gives a change strictly later than now, even exactly on one. At
  // 300000 us the candidates are 457144 for characters and 342858 for the cursor, so the cursor's
  // comes first.
  const std::int64_t next = std::min((us / characters + 1) * characters, (us / cursor + 1) * cursor);
  // Rounded up, so that a front end waking after this time sees the new phase.
  return std::chrono::ceil<std::chrono::steady_clock::duration>(microseconds(next)) -
         std::max(since_start, std::chrono::steady_clock::duration::zero());
}

}  // namespace tivora
