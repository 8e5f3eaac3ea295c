#include "services/picture/blink.h"

#include <algorithm>

namespace vx::picture {

Blinks blinks_of(const Frame& frame) {
  if (!frame.is_text()) return {};
  Blinks blinks;
  blinks.characters = std::any_of(frame.cells.begin(), frame.cells.end(),
                                  [](const TextCell& cell) { return cell.blink; });
  blinks.cursor = frame.cursor_visible;
  return blinks;
}

int64_t us_until_turn(Blinks blinks, int64_t now_us) {
  int64_t wait = -1;
  auto consider = [&](int64_t half) {
    const int64_t next = (now_us / half + 1) * half - now_us;
    wait = wait < 0 ? next : std::min(wait, next);
  };
  if (blinks.characters) consider(kCharacterHalfPeriodUs);
  if (blinks.cursor) consider(kCursorHalfPeriodUs);
  return wait;
}

}  // namespace vx::picture
