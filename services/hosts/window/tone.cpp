#include "services/hosts/window/tone.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace vx::window {
namespace {

// BASIC's BEEP: 800 Hz for a quarter of a second.
constexpr int kToneHz = 800;
constexpr int kToneMs = 250;
// Silence after the tone, so that closing the device cannot cut into it.
constexpr int kTailMs = 60;
constexpr int kFadeMs = 4;  // soft edges instead of clicks
constexpr int16_t kAmplitude = 6000;

std::vector<int16_t> square_wave(int rate_hz) {
  const int tone = rate_hz * kToneMs / 1000;
  const int fade = rate_hz * kFadeMs / 1000;
  std::vector<int16_t> samples(static_cast<size_t>(tone + rate_hz * kTailMs / 1000), 0);
  for (int i = 0; i < tone; ++i) {
    const bool high = (2 * i * kToneHz / rate_hz) % 2 == 0;
    const double edge = std::min({1.0, double(i) / fade, double(tone - i) / fade});
    samples[static_cast<size_t>(i)] =
        static_cast<int16_t>((high ? kAmplitude : -kAmplitude) * edge);
  }
  return samples;
}

// Audio libraries tell standard error at length that there is no sound card (ALSA does); a beep
// that cannot sound must not leave that on the user's terminal. Standard error goes to
// /dev/null while the audio device is looked for.
class QuietStandardError {
 public:
  QuietStandardError() : saved_(dup(STDERR_FILENO)) {
    int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) ::close(null);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;
  ~QuietStandardError() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }

 private:
  int saved_;
};

}  // namespace

void Tone::play(int64_t now_us) {
  if (unavailable_) return;
  QuietStandardError quiet;
  if (!subsystem_) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      unavailable_ = true;
      return;
    }
    subsystem_ = true;
  }
  if (device_ == 0) {
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
      // No device: the audio subsystem goes too, since its device watch (a thread of SDL's
      // that wakes ten times a second) would otherwise run for the rest of the program.
      unavailable_ = true;
      close();
      return;
    }
    std::vector<int16_t> samples = square_wave(have.freq);
    SDL_QueueAudio(device_, samples.data(), static_cast<Uint32>(samples.size() * sizeof(int16_t)));
    SDL_PauseAudioDevice(device_, 0);
    ends_us_ = now_us + int64_t{kToneMs + kTailMs} * 1000;
  }
  // A beep while one plays joins it, as the PC's speaker would.
}

int64_t Tone::settle(int64_t now_us) {
  if (device_ == 0) return -1;
  if (now_us >= ends_us_ || SDL_GetQueuedAudioSize(device_) == 0) {
    close();
    return -1;
  }
  return ends_us_ - now_us;
}

void Tone::finish() {
  if (device_ != 0) {
    // Bounded by the tone's length: the queue drains in real time.
    for (int waited_ms = 0; SDL_GetQueuedAudioSize(device_) > 0 && waited_ms < kToneMs + kTailMs;
         waited_ms += 10)
      SDL_Delay(10);
  }
  close();
}

void Tone::close() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  device_ = 0;
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  subsystem_ = false;
}

}  // namespace vx::window
