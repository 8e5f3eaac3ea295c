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

}  // namespace
}  // namespace vx
