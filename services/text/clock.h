// The PC's clock as programs read it: seconds since midnight in the steps of the clock interrupt.
#pragma once

#include <functional>
#include <utility>

namespace vx {

// Where the time of day comes from: seconds since midnight. Tests replace it.
using TimeOfDay = std::function<double()>;
double system_time_of_day();

// Whether a waiting program would show or decide something else once the clock reads `seconds`
// (as seconds() gives it): the blink of a cursor that turns on the clock, say.
using ClockChange = std::function<bool(float seconds)>;

class Clock {
 public:
  explicit Clock(TimeOfDay time_of_day) : time_of_day_(std::move(time_of_day)) {}
  // The time of day at the last tick of the clock (about 18.2 ticks a second).
  float seconds() const;
  // Milliseconds until seconds() gives a new value, rounded up: between two ticks nothing that
  // a program reads from the clock changes, so a wait for a key may last that long.
  int ms_until_next_tick() const;
  // Milliseconds until the first tick at which `changes` holds for the reading seconds() gives
  // from then on, or until midnight, where the clock starts again, whichever is first; rounded
  // up as ms_until_next_tick. At most about limit_ms, when no tick before then changes anything.
  int ms_until(const ClockChange& changes, int limit_ms) const;

 private:
  TimeOfDay time_of_day_;
};

}  // namespace vx
