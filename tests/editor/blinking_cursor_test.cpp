// The editing loops' wait: whatever ends it, the cursor box is erased and the event handed back
// as it came; the box is drawn in the loop's colour at once.
#include "editor/blinking_cursor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/scripted_host.h"

namespace {

using namespace std::literals;

struct Case {
  std::string_view keys;
  std::string_view key;
};

class Wait : public ::testing::TestWithParam<Case> {};

TEST_P(Wait, ErasesTheBoxAndHandsBackTheKey) {
  vx::testing::ScriptedHost host;
  vx::Machine m(host, "TEST", "", host.time_of_day());
  host.idle(0.05, 3);  // polls that find nothing, too soon for the blink to change
  host.add_keys(GetParam().keys);
  std::vector<int> drawn;
  const editor::EditEvent event =
      editor::wait_with_blinking_cursor(m, 9, [&](int colour) { drawn.push_back(colour); });
  EXPECT_EQ(event.kind, editor::EditEvent::Kind::key);
  EXPECT_EQ(event.key, GetParam().key);
  EXPECT_EQ(drawn, (std::vector<int>{9, 0}));
}

INSTANTIATE_TEST_SUITE_P(Keys, Wait,
                         ::testing::Values(Case{"\x1B", "\x1B"}, Case{"x", "x"},
                                           Case{"\0M"sv, "\0M"sv}, Case{"\0;"sv, "\0;"sv}));

// The ticks of the clock at which the box turns, and the colours it turns to, while a wait
// started at `start` polls until the script's key comes.
struct Turns {
  std::vector<long long> ticks;
  std::vector<int> colours;
  int polls = 0;
};

long long tick_of(double seconds) {
  return static_cast<long long>(std::floor(seconds * (1193182.0 / 65536.0)));
}

Turns blink(vx::testing::ScriptedHost& host, double start) {
  vx::Machine m(host, "TEST", "", host.time_of_day());
  host.set_time(start);
  host.add_keys("\x1B");
  Turns turns;
  editor::wait_with_blinking_cursor(m, 9, [&](int colour) {
    turns.ticks.push_back(tick_of(host.now()));
    turns.colours.push_back(colour);
  });
  turns.ticks.pop_back();  // the erasing at the end
  turns.colours.pop_back();
  turns.polls = host.polls;
  return turns;
}

// A host that sleeps for the whole wait the machine allows sees the box turn at the same ticks
// as one that polls every millisecond, and wakes only to turn it: early in the day, in the
// middle of it, and across midnight.
TEST(Wait, SleepsUntilTheBoxTurnsAndTurnsItAtTheSameTicks) {
  for (double start : {12.3456, 36000.0123, 86398.9}) {
    vx::testing::ScriptedHost polling;
    polling.seconds_per_request = 0.001;
    polling.idle(0, 4000);
    const Turns every_ms = blink(polling, start);

    vx::testing::ScriptedHost sleeping;
    sleeping.sleeps_whole_wait = true;
    sleeping.idle(0, 9);
    const Turns asleep = blink(sleeping, start);

    ASSERT_EQ(asleep.ticks.size(), 10u) << start << ": a sleep that ended without a turn";
    ASSERT_GE(every_ms.ticks.size(), asleep.ticks.size()) << start;
    for (size_t i = 0; i < asleep.ticks.size(); ++i) {
      // The day's ticks start again at midnight.
      EXPECT_EQ(asleep.ticks[i], every_ms.ticks[i]) << start << ": turn " << i;
      EXPECT_EQ(asleep.colours[i], every_ms.colours[i]) << start << ": turn " << i;
    }
  }
}

}  // namespace
