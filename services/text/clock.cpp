#include "services/text/clock.h"

#include <cmath>
#include <ctime>

namespace vx {
namespace {

// The PC's clock interrupt: 1193182 Hz divided by 65536.
constexpr double kClockTicksPerSecond = 1193182.0 / 65536.0;
constexpr double kSecondsPerDay = 86400;

}  // namespace

double system_time_of_day() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm local{};
  localtime_r(&now.tv_sec, &local);
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + now.tv_nsec / 1e9;
}

int Clock::ms_until_next_tick() const {
  return ms_until([](float) { return true; }, 0);
}

int Clock::ms_until(const ClockChange& changes, int limit_ms) const {
  const double now = time_of_day_();
  const double ticks = now * kClockTicksPerSecond;
  const double last_tick = std::floor(ticks);
  // The day does not end on a tick: at midnight the clock starts again from 0.
  const double to_midnight = kSecondsPerDay - now;
  double seconds_left = 0;
  for (double ahead = 1;; ++ahead) {
    seconds_left = (last_tick + ahead - ticks) / kClockTicksPerSecond;
    if (seconds_left >= to_midnight) {
      seconds_left = to_midnight;
      break;
    }
    // What seconds() gives from that tick on.
    const float reading = static_cast<float>((last_tick + ahead) / kClockTicksPerSecond);
    if (changes(reading) || seconds_left * 1000 >= limit_ms) break;
  }
  // One millisecond more, so that the wait never ends just before the tick it waits for.
  return static_cast<int>(std::ceil(seconds_left * 1000)) + 1;
}

float Clock::seconds() const {
  double ticks = std::floor(time_of_day_() * kClockTicksPerSecond);
  return static_cast<float>(ticks / kClockTicksPerSecond);
}

}  // namespace vx
