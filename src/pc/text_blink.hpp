#pragma once
// The blink of the PC colour text mode: its rates at 70 frames a second, and the phase at a time.
// Every front end that blinks by itself (the window, the page, the Windows console) keeps time
// with these.

#include <chrono>

namespace tivora {

// The cursor changes every 8 frames, characters every 16, so every other cursor change is also a
// character change (in whole microseconds too: the characters' half period is exactly two of the
// cursor's).
inline constexpr std::chrono::microseconds cursor_blink_half_period{114286};
inline constexpr std::chrono::microseconds character_blink_half_period = 2 * cursor_blink_half_period;

struct BlinkPhase {
  bool characters_shown = true;  // blinking cells show their foreground
  bool cursor_shown = true;      // the cursor, where the display cursor is visible, is drawn
  friend constexpr bool operator==(const BlinkPhase&, const BlinkPhase&) = default;
};

// The phase at a time since the display started (a time before the start counts as the start).
BlinkPhase blink_phase_at(std::chrono::steady_clock::duration since_start);

// How long after `since_start` the phase next changes: the time a front end can sleep for while
// something blinks.
std::chrono::steady_clock::duration until_next_blink_change(std::chrono::steady_clock::duration since_start);

// The same for the characters alone, for a front end whose cursor blinks by itself.
std::chrono::steady_clock::duration until_next_character_blink_change(
    std::chrono::steady_clock::duration since_start);

}  // namespace tivora
