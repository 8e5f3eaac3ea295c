// The blink schedule of the PC's text screen, the one every host follows: the cursor and the
// blinking characters turn on and off at the PC's rates, on a clock of microseconds that the
// host reads (any steady clock; the phase is a function of its reading alone).
#pragma once

#include <cstdint>

#include "services/frame.h"

namespace vx::picture {

// The PC's blink rates on a 60 Hz display: the cursor turns every 8 frames, blinking characters
// every 16 (about 1.9 Hz for a whole cycle).
inline constexpr int64_t kCursorHalfPeriodUs = 8'000'000 / 60;
inline constexpr int64_t kCharacterHalfPeriodUs = 16'000'000 / 60;

// The states of the text mode's two blinks at one moment.
struct BlinkPhase {
  bool characters_on = true;  // blinking cells show their character
  bool cursor_on = true;      // the cursor shows, when the frame has it visible
  friend bool operator==(const BlinkPhase&, const BlinkPhase&) = default;
};

// The phase at a reading of the clock.
constexpr BlinkPhase blink_phase(int64_t now_us) {
  return BlinkPhase{(now_us / kCharacterHalfPeriodUs) % 2 == 0,
                    (now_us / kCursorHalfPeriodUs) % 2 == 0};
}

// The phase of a screen that is not shown blinking: blinking characters on, no cursor (the
// snapshots, and the screen that stays when a program has ended).
inline constexpr BlinkPhase kSteadyPhase{true, false};

// Which blinks change the picture of a frame.
struct Blinks {
  bool characters = false;
  bool cursor = false;
  bool any() const { return characters || cursor; }
};
Blinks blinks_of(const Frame& frame);

// The phase as far as it matters for a screen with those blinks: equal results draw the same
// picture.
constexpr BlinkPhase visible_phase(Blinks blinks, BlinkPhase phase) {
  return BlinkPhase{phase.characters_on || !blinks.characters, phase.cursor_on || !blinks.cursor};
}

// Microseconds from now_us to the next turn of a blink that the screen has; -1 when it has
// none, so nothing turns.
int64_t us_until_turn(Blinks blinks, int64_t now_us);

}  // namespace vx::picture
