#include "services/hosts/window/pacing.h"

#include <algorithm>

namespace vx::window {

void Pacing::changed(Blinks blinks) {
  blinks_ = blinks;
  dirty_ = true;
}

BlinkPhase Pacing::phase(int64_t now_us) const {
  return BlinkPhase{(now_us / kCharacterHalfPeriodUs) % 2 == 0,
                    (now_us / kCursorHalfPeriodUs) % 2 == 0};
}

BlinkPhase Pacing::visible(BlinkPhase phase) const {
  return BlinkPhase{phase.characters_on || !blinks_.characters, phase.cursor_on || !blinks_.cursor};
}

bool Pacing::pending(int64_t now_us) const {
  return dirty_ || visible(phase(now_us)) != visible(shown_phase_);
}

bool Pacing::due(int64_t now_us) const {
  if (!pending(now_us)) return false;
  return !shown_before_ || now_us - last_shown_us_ >= refresh_interval_us_;
}

void Pacing::shown(int64_t presented_us, BlinkPhase phase) {
  dirty_ = false;
  shown_before_ = true;
  last_shown_us_ = presented_us;
  shown_phase_ = phase;
}

int64_t Pacing::wait_us(int64_t now_us) const {
  if (due(now_us)) return 0;
  int64_t wait = -1;
  auto consider = [&](int64_t us) { wait = wait < 0 ? us : std::min(wait, us); };
  if (pending(now_us)) consider(last_shown_us_ + refresh_interval_us_ - now_us);
  auto next_turn = [&](int64_t half) { return (now_us / half + 1) * half - now_us; };
  if (blinks_.characters) consider(next_turn(kCharacterHalfPeriodUs));
  if (blinks_.cursor) consider(next_turn(kCursorHalfPeriodUs));
  return wait;
}

}  // namespace vx::window
