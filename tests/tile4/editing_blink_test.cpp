// The cursor box of the editing loop, watched screen by screen on a clock that the test moves.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "tests/support/scripted_host.h"
#include "tile4/tile4.h"

namespace tile4 {
namespace {

using Tile4Run = vx::testing::ScriptedRun<Tile4>;

// The colours on the outline of the cursor box around the leftmost cell of grid row 1.
std::set<int> box_colours(const vx::Frame& frame) {
  const bool mode1 = frame.mode == 1;
  const int x1 = (mode1 ? 55 : 80) - 1, y1 = 23;
  const int x2 = x1 + (mode1 ? 10 : 15), y2 = y1 + 8;
  std::set<int> colours;
  for (int x = x1; x <= x2; ++x) colours.insert({frame.pixel(x, y1), frame.pixel(x, y2)});
  for (int y = y1; y <= y2; ++y) colours.insert({frame.pixel(x1, y), frame.pixel(x2, y)});
  return colours;
}

// TILE4 that notes the cursor box of every editor screen presented, in order; a box of mixed
// colours is -1.
struct BlinkRun : Tile4Run {
  std::vector<int> boxes;
  explicit BlinkRun(const char* argument) : Tile4Run("TILE4", argument) {
    host.on_present = [this](const vx::Frame& frame) {
      if (frame.is_text()) return;
      std::set<int> colours = box_colours(frame);
      boxes.push_back(colours.size() == 1 ? *colours.begin() : -1);
    };
  }
};

// The clock moves in steps of 1/18.2 s. Idling 0.2 s moves it by at most 4 steps (0.22 s), 0.35 s
// by at least 6 steps (0.33 s): so 0.2 never passes the 0.3-second blink, 0.2 and 0.15 together
// always do.
constexpr double kShort = 0.2, kRest = 0.15;

TEST(CursorBox, BlinksBetweenTheCurrentColourAndZero) {
  BlinkRun t("2");
  t.host.add_keys("1\r");
  for (int i = 0; i < 3; ++i) {
    t.host.idle(kShort);
    t.host.idle(kRest);
  }
  EXPECT_EQ(t.run(), 2);
  // At once in colour 1; then each change only after more than 0.3 s.
  EXPECT_EQ(t.boxes, (std::vector<int>{1, 0, 1, 0}));
}

TEST(CursorBox, ComesBackAtOnceAfterAKey) {
  BlinkRun t("2");
  t.host.add_keys("1\r");
  t.host.idle(kShort);
  t.host.idle(kRest);    // the box is off now
  t.host.add_keys("a");  // nothing to do, but the box is drawn afresh
  EXPECT_EQ(t.run(), 2);
  EXPECT_EQ(t.boxes, (std::vector<int>{1, 0, 1}));
}

TEST(CursorBox, BlinksInTheFrameColourAfterEnter) {
  BlinkRun t("1");
  t.host.add_keys("1\r0\r\r");
  t.host.idle(kShort);
  t.host.idle(kRest);
  t.host.idle(kShort);
  t.host.idle(kRest);
  EXPECT_EQ(t.run(), 2);
  EXPECT_EQ(t.boxes, (std::vector<int>{3, 2, 0, 2}));
}

TEST(CursorBox, UnseenWhileTheCurrentColourIsZero) {
  BlinkRun t("1");
  t.host.add_keys("1\r0\r   ");  // the cell goes 2, 1, 0: the current colour is 0
  t.host.idle(kShort);
  t.host.idle(kRest);
  t.host.idle(kShort);
  t.host.idle(kRest);
  t.host.add_keys(" ");  // 3 again
  EXPECT_EQ(t.run(), 2);
  EXPECT_EQ(t.boxes, (std::vector<int>{3, 2, 1, 0, 0, 0, 3}));
}

TEST(CursorBox, TogglesWhenTheClockPassesMidnight) {
  BlinkRun t("2");
  t.host.set_time(86400.0 - 0.1);
  t.host.add_keys("1\r");
  t.host.idle(kShort);  // the clock reads 0.1: far from the last toggle
  EXPECT_EQ(t.run(), 2);
  EXPECT_EQ(t.boxes, (std::vector<int>{1, 0}));
}

}  // namespace
}  // namespace tile4
