// The editing loop's cursor blink against a clock and a keyboard that the test controls: the box
// alternates 15 and 0 no faster than every 0.3 seconds, the screen is handed to the host only
// when the blink changed it, the blink starts over after a key and goes on across midnight, and
// a move leaves no box behind.
#include <gtest/gtest.h>

#include <cmath>
#include <string_view>
#include <vector>

#include "tests/support/scripted_host.h"
#include "tile16/tile16.h"

namespace {

// Mode 8: the top-left corner of the cursor box around cell (1, c).
constexpr int kBoxY = 23;
int box_x(int column) {
  return 83 + (column - 1) * 16 - 1;
}

constexpr double kSecondsPerDay = 86400.0;

// The time as the program reads it: in steps of the PC's clock tick, 65536 / 1193182 seconds.
double program_seconds(double seconds) {
  constexpr double kTicksPerSecond = 1193182.0 / 65536.0;
  return std::floor(seconds * kTicksPerSecond) / kTicksPerSecond;
}

// TILE16 in mode 8 with one pattern row, on a scripted keyboard: every request for a key lets
// the clock run on by one step, as the host's short wait would. Each screen of the editor that
// is shown is noted with the time and the colour of the cursor box around cell (1, 1).
class Blink : public ::testing::Test {
 protected:
  struct Shown {
    double seconds;
    int box_colour;
  };

  void start_at(double seconds, double step) {
    host().set_time(seconds);
    host().seconds_per_request = step;
    host().on_present = [this](const vx::Frame& frame) {
      if (frame.mode != 8) return;
      shown_.push_back({host().now(), frame.pixel(box_x(1), kBoxY)});
      last_editor_screen_ = frame;
    };
    host().add_keys("1\r");  // one pattern row
  }
  // Runs the program until the script ends at the save question after Esc.
  void edit() { EXPECT_EQ(run_.run(), 2); }

  vx::testing::ScriptedHost& host() { return run_.host; }
  const std::vector<Shown>& shown() const { return shown_; }
  const vx::Frame& last_editor_screen() const { return last_editor_screen_; }
  // The polls of the editing loop: the other requests (the prompts') wait for a key.
  int polls() const { return run_.host.polls; }

  vx::testing::ScriptedRun<tile16::Tile16> run_{"TILE16", "8"};
  std::vector<Shown> shown_;
  vx::Frame last_editor_screen_;
};

TEST_F(Blink, AlternatesAndIsShownOnlyWhenItChanges) {
  start_at(1000.0, 0.01);
  host().idle(0, 300);  // three seconds of polls
  host().add_keys("\x1B");
  edit();
  const auto& shown = shown_;
  // One showing at once, then one about every third of a second.
  ASSERT_GE(shown.size(), 9u);
  EXPECT_LE(shown.size(), 11u);
  EXPECT_EQ(shown[0].box_colour, 15);
  for (size_t i = 1; i < shown.size(); ++i) {
    EXPECT_EQ(shown[i].box_colour, 15 - shown[i - 1].box_colour) << "showing " << i;
    EXPECT_GT(program_seconds(shown[i].seconds) - program_seconds(shown[i - 1].seconds), 0.3)
        << "showing " << i;
  }
  EXPECT_EQ(polls(), 301);
}

TEST_F(Blink, GoesOnAcrossMidnight) {
  start_at(kSecondsPerDay - 0.5, 0.01);
  host().idle(0, 200);
  host().add_keys("\x1B");
  edit();
  int after_midnight = 0;
  for (const auto& s : shown())
    if (s.seconds < 1.5) ++after_midnight;
  EXPECT_GE(after_midnight, 3);
}

TEST_F(Blink, StartsOverAfterEveryKey) {
  start_at(1000.0, 0.01);
  host().idle(0, 5);
  host().add_keys("x");  // no colour key: only the blink restarts
  host().idle(0, 5);
  host().add_keys("\x1B");
  edit();
  const auto& shown = shown_;
  // Shown at the first poll and again right after the key, both times in colour 15; a blink
  // left to run on would have shown 0 no earlier than 0.3 seconds later.
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].box_colour, 15);
  EXPECT_EQ(shown[1].box_colour, 15);
}

TEST_F(Blink, AMoveLeavesNoBoxBehind) {
  start_at(1000.0, 0.01);
  host().add_keys(std::string_view("\0M", 2));  // Right
  host().add_keys("\x1B");
  edit();
  // The last editor screen shown: the box has gone from cell 1 and stands around cell 2.
  for (int dx = 0; dx <= 15; ++dx) {
    EXPECT_EQ(last_editor_screen().pixel(box_x(1) + dx, kBoxY), 0) << dx;
    EXPECT_EQ(last_editor_screen().pixel(box_x(2) + dx, kBoxY), 15) << dx;
  }
}

}  // namespace
