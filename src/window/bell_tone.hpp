#pragma once
// The console bell as the PC speaker gave it: a square wave of 800 Hz for a fifth of a second.
//
// The audio device is opened for each tone and closed once it has played, so that a program
// that waits costs nothing: an open device keeps a thread of its own awake. Without an audio
// device (none at all, or none that opens) the bell is silent, and says nothing.

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

namespace tivora {

// The tone's samples at a sample rate: mono, signed 16 bits.
std::vector<std::int16_t> bell_wave(int sample_rate);

class BellTone {
 public:
  using Clock = std::chrono::steady_clock;

  static constexpr int frequency = 800;  // Hz
  static constexpr std::chrono::milliseconds length{200};
  // How long the device stays open after the tone began: its length and the device's own
  // buffering, with room to spare.
  static constexpr std::chrono::milliseconds open_for{400};

  BellTone() = default;
  ~BellTone();
  BellTone(const BellTone&) = delete;
  BellTone& operator=(const BellTone&) = delete;

  // Starts the tone, from its beginning when one is still playing.
  void ring();

  // When the device is to be closed; empty while it is closed.
  std::optional<Clock::time_point> close_at() const;

  // Closes the device once its time has come.
  void close_when_done(Clock::time_point now);

 private:
  void close();

  bool audio_tried_ = false;  // the audio subsystem was started, or failed to start
  bool audio_ready_ = false;
  SDL_AudioDeviceID device_ = 0;
  SDL_AudioSpec spec_{};
  Clock::time_point rang_at_{};
};

}  // namespace tivora
