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

 private:
  TimeOfDay time_of_day_;
};

}  // namespace vx
