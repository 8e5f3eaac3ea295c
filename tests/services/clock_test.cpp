// A poll that finds no key lets the host sleep until the clock's next tick, and no longer: the
// program can see nothing change before then, and sees the tick as soon as it comes.
#include <gtest/gtest.h>

#include "services/machine.h"
#include "tests/support/scripted_host.h"

namespace vx {
namespace {

TEST(Clock, APollWaitsUntilTheNextTickAndNoLonger) {
  testing::ScriptedHost host;
  Machine m(host, "TEST", "", host.time_of_day());
  // Just after a tick, in the middle, just before one, near midnight, at midnight.
  for (double t : {0.0, 1000.0001, 3600.027, 45296.0545, 86399.99, 12.3456789}) {
    host.set_time(t);
    host.idle(0);
    const float before = m.clock_seconds();
    EXPECT_EQ(m.poll_key(), "");
    const int wait_ms = host.last_poll_wait_ms;
    EXPECT_GE(wait_ms, 1) << "at " << t;
    EXPECT_LE(wait_ms, 57) << "at " << t << ": longer than one tick of 54.9 ms";
    host.set_time(t + (wait_ms - 2) / 1000.0);
    EXPECT_EQ(m.clock_seconds(), before) << "at " << t << ": the clock ticked inside the wait";
    host.set_time(t + wait_ms / 1000.0);
    EXPECT_NE(m.clock_seconds(), before) << "at " << t << ": the wait ends before the tick";
  }
}

// A wait that names what it waits for on the clock sleeps until the first tick whose reading
// changes something, or until midnight, where the clock starts again, and no longer than about
// its limit when nothing changes before.
TEST(Clock, AWaitForAChangeEndsAtTheFirstTickThatMakesIt) {
  double now = 0;
  Clock clock([&now] { return now; });
  struct Case {
    double at;
    float changes_after;  // the first reading above this changes something
    const char* what;
  };
  for (const Case& c : {Case{1000.0001, 1000.3f, "a blink's turn"},
                        Case{3600.027, 3600.0f, "the next tick"},
                        Case{45296.0545, 45297.5f, "a change in 1.4 seconds"},
                        Case{86399.5, 86399.7f, "a change just before midnight"}}) {
    now = c.at;
    const ClockChange changes = [&c](float seconds) { return seconds > c.changes_after; };
    const int wait_ms = clock.ms_until(changes, 10'000);
    now = c.at + (wait_ms - 2) / 1000.0;
    EXPECT_FALSE(changes(clock.seconds())) << c.what << ": the change came inside the wait";
    now = c.at + wait_ms / 1000.0;
    EXPECT_TRUE(changes(clock.seconds())) << c.what << ": the wait ends before the change";
  }
  const ClockChange never = [](float) { return false; };
  now = 86399.9;
  EXPECT_NEAR(clock.ms_until(never, 10'000), 101, 1) << "past midnight, where the clock starts again";
  now = 500;
  const int limited = clock.ms_until(never, 2'000);
  EXPECT_GE(limited, 2'000);
  EXPECT_LE(limited, 2'000 + 56) << "longer than the limit and one tick";
}

}  // namespace
}  // namespace vx
