// The blink schedule: the phase at a moment, which blinks a screen has, and the next turn.
#include "services/picture/blink.h"

#include <gtest/gtest.h>

namespace vx::picture {
namespace {

Frame text_frame() {
  Frame frame;
  frame.cells.assign(80 * 25, TextCell{});
  return frame;
}

TEST(BlinkPhase, TheCursorTurnsTwiceAsOftenAsTheCharacters) {
  struct Case {
    int64_t now_us;
    BlinkPhase expected;
  };
  const Case cases[] = {
      {0, {true, true}},
      {kCursorHalfPeriodUs - 1, {true, true}},
      {kCursorHalfPeriodUs, {true, false}},
      {kCharacterHalfPeriodUs - 1, {true, false}},
      {kCharacterHalfPeriodUs, {false, true}},
      {3 * kCursorHalfPeriodUs, {false, false}},
      {2 * kCharacterHalfPeriodUs, {true, true}},
  };
  for (const Case& c : cases) EXPECT_EQ(blink_phase(c.now_us), c.expected) << c.now_us;
  // The PC's rates: the cursor every 8 frames of 60 Hz, characters every 16 (1.9 Hz a cycle).
  EXPECT_NEAR(1e6 / (2.0 * kCharacterHalfPeriodUs), 1.9, 0.05);
  EXPECT_EQ(kCharacterHalfPeriodUs, 2 * kCursorHalfPeriodUs);
}

TEST(BlinksOf, OnlyWhatChangesThePicture) {
  Frame frame = text_frame();
  EXPECT_FALSE(blinks_of(frame).any());
  frame.cells[5 * 80 + 5].blink = true;
  frame.cursor_visible = true;
  EXPECT_TRUE(blinks_of(frame).characters);
  EXPECT_TRUE(blinks_of(frame).cursor);
  frame.mode = 8;  // graphics modes have neither
  EXPECT_FALSE(blinks_of(frame).characters);
  EXPECT_FALSE(blinks_of(frame).cursor);
}

TEST(UsUntilTurn, TheNearestTurnOfABlinkTheScreenHas) {
  struct Case {
    const char* name;
    Blinks blinks;
    int64_t now_us;
    int64_t expected;
  };
  const Case cases[] = {
      {"nothing blinks", {false, false}, 1000, -1},
      {"characters", {true, false}, 1000, kCharacterHalfPeriodUs - 1000},
      {"cursor", {false, true}, 1000, kCursorHalfPeriodUs - 1000},
      {"both: the cursor's turn comes first", {true, true}, 1000, kCursorHalfPeriodUs - 1000},
      {"at a turn: the next one", {false, true}, kCursorHalfPeriodUs, kCursorHalfPeriodUs},
      {"just before a turn", {true, false}, kCharacterHalfPeriodUs - 1, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(us_until_turn(c.blinks, c.now_us), c.expected) << c.name;
}

TEST(VisiblePhase, PhasesThatDrawTheSamePictureAreEqual) {
  const BlinkPhase off{false, false};
  EXPECT_EQ(visible_phase({false, false}, off), (BlinkPhase{true, true}));
  EXPECT_EQ(visible_phase({true, false}, off), (BlinkPhase{false, true}));
  EXPECT_EQ(visible_phase({false, true}, off), (BlinkPhase{true, false}));
  EXPECT_EQ(visible_phase({true, true}, off), off);
}

}  // namespace
}  // namespace vx::picture
