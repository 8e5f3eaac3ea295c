#include "services/hosts/window/pacing.h"

#include <algorithm>

namespace vx::window {

void Pacing::changed(Blinks blinks) {
  blinks_ = blinks;
  dirty_ = true;
}

BlinkPhase Pacing::phase(int64_t now_us) const {
  return picture::blink_phase(now_us);
}

bool Pacing::pending(int64_t now_us) const {
  return dirty_ || picture::visible_phase(blinks_, phase(now_us)) !=
                       picture::visible_phase(blinks_, shown_phase_);
}

bool Pacing::due(int64_t now_us) const {
  if (!pending(now_us)) return false;
  // The first picture does not wait for a refresh interval.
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
  const int64_t turn = picture::us_until_turn(blinks_, now_us);
  if (turn >= 0) consider(turn);
  return wait;
}

}  // namespace vx::window
