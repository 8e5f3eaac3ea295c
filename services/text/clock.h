// The PC's clock as programs read it: seconds since midnight in the steps of the clock interrupt.
#pragma once

#include <functional>
#include <utility>

namespace vx {

// Where the time of day comes from: seconds since midnight. Tests replace it.
using TimeOfDay = std::function<double()>;
double system_time_of_day();

class Clock {
 public:
  explicit Clock(TimeOfDay time_of_day) : time_of_day_(std::move(time_of_day)) {}
  // The time of day at the last tick of the clock (about 18.2 ticks a second).
  float seconds() const;
  // Milliseconds until seconds() gives a new value, rounded up: between two ticks nothing that
  // a program reads from the clock changes, so a wait for a key may last that long.
  int ms_until_next_tick() const;

 private:
  TimeOfDay time_of_day_;
};

}  // namespace vx
