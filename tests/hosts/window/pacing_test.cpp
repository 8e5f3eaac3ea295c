// When the window shows the screen, and how long it may sleep in between.
#include "services/hosts/window/pacing.h"

#include <gtest/gtest.h>

namespace vx::window {
namespace {

constexpr int64_t kRefreshUs = 1'000'000 / 60;

TEST(Pacing, ShowsAChangeAtOnceButAtMostOncePerRefresh) {
  Pacing pacing(kRefreshUs);
  EXPECT_FALSE(pacing.due(0));  // nothing to show yet
  pacing.changed(Blinks{});
  EXPECT_TRUE(pacing.due(0));
  pacing.shown(0, pacing.phase(0));
  EXPECT_FALSE(pacing.due(1000));
  pacing.changed(Blinks{});  // a key changed the screen 5 ms after the last picture
  EXPECT_FALSE(pacing.due(5000));
  EXPECT_EQ(pacing.wait_us(5000), kRefreshUs - 5000);
  EXPECT_TRUE(pacing.due(kRefreshUs));
  pacing.shown(kRefreshUs, pacing.phase(kRefreshUs));
  pacing.changed(Blinks{});  // long after the last picture: at once
  EXPECT_TRUE(pacing.due(10 * kRefreshUs));
  EXPECT_EQ(pacing.wait_us(10 * kRefreshUs), 0);
}

TEST(Pacing, AStillScreenWaitsForInputOnly) {
  Pacing pacing(kRefreshUs);
  pacing.changed(Blinks{});
  pacing.shown(0, pacing.phase(0));
  for (int64_t t : {int64_t{1000}, kCharacterHalfPeriodUs, 10 * kCharacterHalfPeriodUs}) {
    EXPECT_FALSE(pacing.due(t));
    EXPECT_EQ(pacing.wait_us(t), -1);
  }
}

TEST(Pacing, BlinkingCellsWakeTheHostAtEachTurn) {
  Pacing pacing(kRefreshUs);
  pacing.changed(Blinks{true, false});
  pacing.shown(0, pacing.phase(0));
  EXPECT_EQ(pacing.wait_us(1000), kCharacterHalfPeriodUs - 1000);
  EXPECT_FALSE(pacing.due(kCharacterHalfPeriodUs - 1));
  EXPECT_TRUE(pacing.due(kCharacterHalfPeriodUs));
  EXPECT_FALSE(pacing.phase(kCharacterHalfPeriodUs).characters_on);
  EXPECT_TRUE(pacing.phase(2 * kCharacterHalfPeriodUs).characters_on);
  // About 1.9 whole cycles a second.
  EXPECT_NEAR(1e6 / (2.0 * kCharacterHalfPeriodUs), 1.9, 0.05);
}

TEST(Pacing, TheCursorBlinksTwiceAsFastAndOnlyWhenShown) {
  Pacing pacing(kRefreshUs);
  pacing.changed(Blinks{false, true});
  pacing.shown(0, pacing.phase(0));
  EXPECT_EQ(pacing.wait_us(0), kCursorHalfPeriodUs);
  EXPECT_TRUE(pacing.due(kCursorHalfPeriodUs));
  pacing.changed(Blinks{false, false});  // the line input ended
  pacing.shown(kCursorHalfPeriodUs, pacing.phase(kCursorHalfPeriodUs));
  EXPECT_FALSE(pacing.due(2 * kCursorHalfPeriodUs));
  EXPECT_EQ(pacing.wait_us(2 * kCursorHalfPeriodUs), -1);
}

TEST(Pacing, ThePhaseDrawnCountsNotTheMomentThePictureArrived) {
  // Drawn just before a turn, in the window just after it: the turn is still to be shown.
  Pacing pacing(kRefreshUs);
  pacing.changed(Blinks{true, false});
  const int64_t drawn = kCharacterHalfPeriodUs - 50, presented = kCharacterHalfPeriodUs + 100;
  pacing.shown(presented, pacing.phase(drawn));
  EXPECT_FALSE(pacing.due(presented));
  EXPECT_TRUE(pacing.due(presented + kRefreshUs));
}

TEST(Pacing, ADamagedWindowIsShownAgain) {
  Pacing pacing(kRefreshUs);
  pacing.changed(Blinks{});
  pacing.shown(0, pacing.phase(0));
  pacing.damaged();
  EXPECT_TRUE(pacing.due(kRefreshUs));
}

}  // namespace
}  // namespace vx::window
