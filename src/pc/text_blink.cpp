#include "pc/text_blink.hpp"

#include <algorithm>
#include <cstdint>

namespace tivora {
namespace {

using std::chrono::microseconds;
using Duration = std::chrono::steady_clock::duration;

std::int64_t elapsed_us(Duration since_start) {
  return std::max<std::int64_t>(0, std::chrono::duration_cast<microseconds>(since_start).count());
}

// The first multiple of `period` after `us`.
std::int64_t next_multiple(std::int64_t us, std::int64_t period) { return (us / period + 1) * period; }

// From `since_start` to the time `next_us`, rounded up, so that a front end waking after this
// time sees the new phase.
Duration until(std::int64_t next_us, Duration since_start) {
  return std::chrono::ceil<Duration>(microseconds(next_us)) - std::max(since_start, Duration::zero());
}

}  // namespace

BlinkPhase blink_phase_at(Duration since_start) {
  const std::int64_t us = elapsed_us(since_start);
  return BlinkPhase{(us / character_blink_half_period.count()) % 2 == 0,
                    (us / cursor_blink_half_period.count()) % 2 == 0};
}

Duration until_next_blink_change(Duration since_start) {
  const std::int64_t us = elapsed_us(since_start);
  return until(std::min(next_multiple(us, character_blink_half_period.count()),
                        next_multiple(us, cursor_blink_half_period.count())),
               since_start);
}

Duration until_next_character_blink_change(Duration since_start) {
  return until(next_multiple(elapsed_us(since_start), character_blink_half_period.count()), since_start);
}

}  // namespace tivora
