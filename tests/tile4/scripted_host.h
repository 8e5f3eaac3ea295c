// A host for driving TILE4 in-process: keys from a script, a clock that the script moves, and a
// copy of every screen the machine presents.
#pragma once

#include <cmath>
#include <deque>
#include <optional>
#include <string_view>
#include <vector>

#include "host.h"
#include "machine.h"
#include "tile4.h"

namespace tile4::testing {

class ScriptedHost final : public vx::Host {
 public:
  // Keys as the headless host reads them: a byte 0 and the next byte are one extended key.
  void keys(std::string_view bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) {
      auto ch = static_cast<uint8_t>(bytes[i]);
      Step step;
      if (ch == 0 && i + 1 < bytes.size())
        step.key = vx::Key{0, static_cast<uint8_t>(bytes[++i])};
      else
        step.key = vx::Key{ch, 0};
      steps_.push_back(step);
    }
  }
  // The next poll finds no key, and the clock has moved on by `seconds`.
  void idle(double seconds) { steps_.push_back(Step{std::nullopt, seconds}); }
  // Sets the clock (seconds since midnight).
  void set_time(double seconds) { now_ = seconds; }
  double now() const { return now_; }

  void present(const vx::Frame& frame) override { frames.push_back(frame); }
  std::optional<vx::Key> next_key(int timeout_ms) override {
    for (;;) {
      if (steps_.empty()) throw vx::InputEnded{};
      Step step = steps_.front();
      steps_.pop_front();
      now_ += step.idle_seconds;
      if (step.key) return step.key;
      if (timeout_ms >= 0) return std::nullopt;
    }
  }
  void beep() override {}
  bool console_redirected() const override { return true; }
  void shutdown(const vx::Frame&) override {}

  std::vector<vx::Frame> frames;

 private:
  struct Step {
    std::optional<vx::Key> key;
    double idle_seconds = 0;
  };
  std::deque<Step> steps_;
  double now_ = 36000.0;  // ten in the morning
};

// TILE4 on a machine of its own, run until its script ends.
struct Tile4Run {
  ScriptedHost host;
  vx::Machine machine;

  // The clock of the machine runs from the script, and jumps back to 0 at midnight.
  explicit Tile4Run(const char* argument)
      : machine(host, "TILE4", argument, [this] { return std::fmod(host.now(), 86400.0); }) {}

  // Runs the program to the end of the script (or its own end); returns the exit status, 2 for
  // the end of the script.
  int run() {
    try {
      return machine.run([](vx::Machine& m) { Tile4(m).run(); });
    } catch (const vx::InputEnded& end) {
      return end.status;
    }
  }
};

}  // namespace tile4::testing
