#include "text/clock.h"

#include <cmath>
#include <ctime>

namespace vx {
namespace {

// The PC's clock interrupt: 1193182 Hz divided by 65536.
constexpr double kClockTicksPerSecond = 1193182.0 / 65536.0;

}  // namespace

double system_time_of_day() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm local{};
  localtime_r(&now.tv_sec, &local);
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + now.tv_nsec / 1e9;
}

float Clock::seconds() const {
  double ticks = std::floor(time_of_day_() * kClockTicksPerSecond);
  return static_cast<float>(ticks / kClockTicksPerSecond);
}

}  // namespace vx
