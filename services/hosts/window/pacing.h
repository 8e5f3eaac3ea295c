// When the window shows the screen: when it changed or a blink turned, never more often than
// the display refreshes; and how long the host may sleep until then.
#pragma once

#include <cstdint>

#include "services/hosts/window/frame_image.h"

namespace vx::window {

// The blink schedule is the one of every host (services/picture/blink.h).
using picture::kCharacterHalfPeriodUs;
using picture::kCursorHalfPeriodUs;

// Times are microseconds on one steady clock.
class Pacing {
 public:
  explicit Pacing(int64_t refresh_interval_us) : refresh_interval_us_(refresh_interval_us) {}

  // A new screen to show, with the blinks that change its picture.
  void changed(Blinks blinks);
  // The window lost its picture (exposed, resized): show the same screen again.
  void damaged() { dirty_ = true; }

  BlinkPhase phase(int64_t now_us) const;
  // Whether to show now.
  bool due(int64_t now_us) const;
  // A picture in that phase reached the window at that time (after it was drawn, which takes
  // from microseconds to milliseconds: the refresh interval counts from there).
  void shown(int64_t presented_us, BlinkPhase phase);
  // How long to wait for input before something is due; -1: nothing until input comes.
  int64_t wait_us(int64_t now_us) const;

 private:
  bool pending(int64_t now_us) const;

  int64_t refresh_interval_us_;
  Blinks blinks_;
  bool dirty_ = false;
  bool shown_before_ = false;
  int64_t last_shown_us_ = 0;
  BlinkPhase shown_phase_;
};

}  // namespace vx::window
