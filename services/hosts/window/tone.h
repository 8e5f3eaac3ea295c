// The PC's beep through SDL audio: a short square tone. Without an audio device it is silent,
// never an error. The device is open only while a tone plays, so no audio thread runs at idle.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace vx::window {

class Tone {
 public:
  Tone() = default;
  Tone(const Tone&) = delete;
  Tone& operator=(const Tone&) = delete;
  ~Tone() { close(); }

  void play(int64_t now_us);
  // Closes the device once the tone is over; returns how long until then (-1: nothing plays).
  int64_t settle(int64_t now_us);
  // Lets a playing tone finish (the run is ending), then closes the device.
  void finish();

 private:
  void close();

  bool unavailable_ = false;  // no audio subsystem or device: beeps are silent
  bool subsystem_ = false;
  SDL_AudioDeviceID device_ = 0;
  int64_t ends_us_ = 0;
};

}  // namespace vx::window
