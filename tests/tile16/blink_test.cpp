// The editing loop's cursor blink against a clock and a keyboard that the test controls: the box
// alternates 15 and 0 no faster than every 0.3 seconds, the screen is handed to the host only
// when the blink changed it, the blink starts over after a key and goes on across midnight, and
// Esc leaves the box erased.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <optional>
#include <vector>

#include "machine.h"
#include "tile16.h"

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

// A keyboard of scripted requests: a key, or "none" (a poll that finds nothing). Every request
// lets the clock run on by one step, as the host's short wait would.
class ScriptedHost final : public vx::Host {
 public:
  ScriptedHost(double& clock, double step) : clock_(clock), step_(step) {}

  void none(int count) { script_.insert(script_.end(), count, std::nullopt); }
  void key(uint8_t ch, uint8_t scan = 0) { script_.push_back(vx::Key{ch, scan}); }

  struct Shown {
    double seconds;
    int box_colour;
  };
  const std::vector<Shown>& shown() const { return shown_; }
  int polls() const { return polls_; }

  void present(const vx::Frame& frame) override {
    if (frame.mode == 8) shown_.push_back({clock_, frame.pixel(box_x(1), kBoxY)});
  }
  std::optional<vx::Key> next_key(int timeout_ms) override {
    if (timeout_ms >= 0) ++polls_;
    clock_ = std::fmod(clock_ + step_, kSecondsPerDay);
    if (script_.empty()) throw vx::InputEnded{};
    std::optional<vx::Key> next = script_.front();
    script_.pop_front();
    return next;
  }
  void beep() override {}
  bool console_redirected() const override { return true; }
  void shutdown(const vx::Frame&) override {}

 private:
  double& clock_;
  double step_;
  std::deque<std::optional<vx::Key>> script_;
  std::vector<Shown> shown_;
  int polls_ = 0;
};

class Blink : public ::testing::Test {
 protected:
  void start_at(double seconds, double step) {
    clock_ = seconds;
    host_.emplace(clock_, step);
    machine_.emplace(*host_, "TILE16", "8", [this] { return clock_; });
    editor_.emplace(*machine_);
    editor_->screen_mode = 8;
    editor_->row_count = 1;
    editor_->cell_count = 8;
    editor_->pattern_grid.assign(9, std::string());
    editor_->draw_editor_screen();
  }
  void edit() { editor_->edit_pattern(); }
  ScriptedHost& host() { return *host_; }
  const vx::Frame& screen() const { return machine_->screen(); }

  double clock_ = 0;
  std::optional<ScriptedHost> host_;
  std::optional<vx::Machine> machine_;
  std::optional<tile16::Tile16> editor_;
};

TEST_F(Blink, AlternatesAndIsShownOnlyWhenItChanges) {
  start_at(1000.0, 0.01);
  host().none(300);  // three seconds of polls
  host().key(27);
  edit();
  const auto& shown = host().shown();
  // One showing at once, then one about every third of a second.
  ASSERT_GE(shown.size(), 9u);
  EXPECT_LE(shown.size(), 11u);
  EXPECT_EQ(shown[0].box_colour, 15);
  for (size_t i = 1; i < shown.size(); ++i) {
    EXPECT_EQ(shown[i].box_colour, 15 - shown[i - 1].box_colour) << "showing " << i;
    EXPECT_GT(program_seconds(shown[i].seconds) - program_seconds(shown[i - 1].seconds), 0.3)
        << "showing " << i;
  }
  EXPECT_EQ(host().polls(), 301);
}

TEST_F(Blink, GoesOnAcrossMidnight) {
  start_at(kSecondsPerDay - 0.5, 0.01);
  host().none(200);
  host().key(27);
  edit();
  int after_midnight = 0;
  for (const auto& s : host().shown())
    if (s.seconds < 1.5) ++after_midnight;
  EXPECT_GE(after_midnight, 3);
}

TEST_F(Blink, StartsOverAfterEveryKey) {
  start_at(1000.0, 0.01);
  host().none(5);
  host().key('x');  // no colour key: only the blink restarts
  host().none(5);
  host().key(27);
  edit();
  const auto& shown = host().shown();
  // Shown at the first poll and again right after the key, both times in colour 15; a blink
  // left to run on would have shown 0 no earlier than 0.3 seconds later.
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].box_colour, 15);
  EXPECT_EQ(shown[1].box_colour, 15);
}

TEST_F(Blink, EscLeavesTheBoxErased) {
  start_at(1000.0, 0.01);
  host().key(0, 77);  // Right
  host().key(27);
  edit();
  for (int column : {1, 2})
    for (int dx = 0; dx <= 15; ++dx)
      EXPECT_EQ(screen().pixel(box_x(column) + dx, kBoxY), 0) << "column " << column;
}

}  // namespace
