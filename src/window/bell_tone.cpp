/*
 * Generates the tone in memory, queues it on an SDL audio device and leaves the playing to SDL.
 * ring() opens the device or reuses the open one and notes the time; close_at() and
 * close_when_done() count from that time, so the device stays open until the owner calls the
 * latter late enough or destroys the object. A device_ of 0 means closed throughout.
 */
#include "window/bell_tone.hpp"

namespace tivora {
namespace {

constexpr int sample_rate = 48000;
constexpr std::int16_t amplitude = 6000;  // about a fifth of full scale: a bell, not an alarm

}  // namespace

std::vector<std::int16_t> bell_wave(int rate) {
  const auto samples = static_cast<std::size_t>(rate * BellTone::length.count() / 1000);
  std::vector<std::int16_t> wave(samples);
  // At 48000 Hz a period is 60 samples: i = 29 gives 46400 / 48000 = 0, high; i = 30 gives 1, low.
  for (std::size_t i = 0; i < samples; ++i) {
    // High for the first half of each period, low for the second.
    const bool high = (i * 2 * BellTone::frequency / static_cast<std::size_t>(rate)) % 2 == 0;
    wave[i] = high ? amplitude : static_cast<std::int16_t>(-amplitude);
  }
  return wave;
}

BellTone::~BellTone() {
  close();
  if (audio_ready_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void BellTone::ring() {
  if (!audio_tried_) {
    audio_tried_ = true;
    audio_ready_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  }
  if (!audio_ready_) return;
  if (device_ == 0) {
    SDL_AudioSpec wanted{};
    wanted.freq = sample_rate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 1024;
    // SDL converts to whatever the device takes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &spec_, 0);
    if (device_ == 0) return;
  } else {
    // Without this a second ring would wait behind the rest of the first.
    SDL_ClearQueuedAudio(device_);
  }
  const std::vector<std::int16_t> wave = bell_wave(spec_.freq);
  SDL_QueueAudio(device_, wave.data(), static_cast<Uint32>(wave.size() * sizeof wave[0]));
  SDL_PauseAudioDevice(device_, 0);
  rang_at_ = Clock::now();
}

std::optional<BellTone::Clock::time_point> BellTone::close_at() const {
  if (device_ == 0) return std::nullopt;
  return rang_at_ + open_for;
}

void BellTone::close_when_done(Clock::time_point now) {
  if (device_ != 0 && now >= rang_at_ + open_for) close();
}

void BellTone::close() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  device_ = 0;
}

}  // namespace tivora
