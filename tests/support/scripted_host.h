// The host of the in-process tests and the fuzz targets: keys from a script, a clock that the
// script moves, and counts of what the machine asked of it. Nothing is shown.
#pragma once

#include <cmath>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "services/host.h"
#include "services/hosts/headless/key_script.h"
#include "services/machine.h"

namespace vx::testing {

class ScriptedHost final : public Host {
 public:
  // Keys (and pointer events) as the headless host reads them; a script that ends inside an
  // event ends before it.
  explicit ScriptedHost(std::string_view keys = {}, bool redirected = true)
      : redirected_(redirected) {
    add_keys(keys);
  }
  void add_keys(std::string_view bytes) {
    std::span<const uint8_t> rest(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    while (std::optional<ScriptEvent> decoded = decode_script_event(rest)) {
      steps_.push_back(Step{decoded->event, 0});
      rest = rest.subspan(decoded->length);
    }
  }
  // The next `count` polls find no key, and each moves the clock on by `seconds`. A wait for a
  // key lets the time pass and goes on to the next key.
  void idle(double seconds, int count = 1) {
    steps_.insert(steps_.end(), static_cast<size_t>(count), Step{std::nullopt, seconds});
  }

  // The clock, in seconds since midnight; it falls back to 0 at midnight.
  void set_time(double seconds) { now_ = std::fmod(seconds, kSecondsPerDay); }
  double now() const { return now_; }
  // The clock as the machine reads it.
  TimeOfDay time_of_day() {
    return [this] { return now_; };
  }
  // How far the clock moves at every request for a key, as a real host's short wait would.
  double seconds_per_request = 0;

  // Keys come only to a wait: every poll finds none, as when they are typed later than the
  // program looks.
  bool keys_come_late = false;

  // A poll that finds no key lets the clock run on by the whole time it may wait, as a host
  // that sleeps until then does.
  bool sleeps_whole_wait = false;

  // Called with every frame the machine presents.
  std::function<void(const Frame&)> on_present;
  int presents = 0;
  int polls = 0;
  // How long the last poll let the host wait for a key.
  int last_poll_wait_ms = -1;
  int beeps = 0;

  void present(const Frame& frame) override {
    ++presents;
    if (on_present) on_present(frame);
  }
  std::optional<Event> next_event(int timeout_ms) override {
    const bool poll = timeout_ms >= 0;
    if (poll) {
      ++polls;
      last_poll_wait_ms = timeout_ms;
    }
    advance(seconds_per_request);
    for (;;) {
      if (steps_.empty()) throw InputEnded{};
      if (poll && keys_come_late) return std::nullopt;
      const Step step = steps_.front();
      steps_.pop_front();
      advance(step.idle_seconds);
      if (step.event) return step.event;
      if (poll) {
        if (sleeps_whole_wait) advance(timeout_ms / 1000.0);
        return std::nullopt;
      }
    }
  }
  void beep() override { ++beeps; }
  // What the program said it waits for, each time it changed.
  std::vector<Awaiting> awaited;
  void awaiting(Awaiting what) override {
    if (awaited.empty() || awaited.back() != what) awaited.push_back(what);
  }
  bool console_redirected() const override { return redirected_; }
  // Whether "Hit any key" is skipped, as for a console read from a file.
  void set_redirected(bool redirected) { redirected_ = redirected; }
  void shutdown(const Frame&) override {}

 private:
  static constexpr double kSecondsPerDay = 86400.0;
  struct Step {
    std::optional<Event> event;
    double idle_seconds = 0;
  };
  void advance(double seconds) { now_ = std::fmod(now_ + seconds, kSecondsPerDay); }

  std::deque<Step> steps_;
  bool redirected_;
  double now_ = 36000.0;  // ten in the morning
};

// A program on a machine of its own with a scripted host, run until its script ends.
// Program is constructed on the machine and has run().
template <class Program>
struct ScriptedRun {
  ScriptedHost host;
  Machine machine;

  ScriptedRun(const char* name, const char* argument)
      : machine(host, name, argument, host.time_of_day()) {}

  // Runs the program to its end or the end of the script; returns the exit status (2 for the
  // end of the script).
  int run() {
    try {
      return machine.run([](Machine& m) { Program(m).run(); });
    } catch (const InputEnded& end) {
      return end.status;
    }
  }
};

// Row r of the text screen (every column) as code page 437 bytes.
inline std::string row_text(const Machine& m, int r) {
  std::string s;
  for (int c = 1; c <= m.screen().columns; ++c) s += static_cast<char>(m.screen().cell(r, c).ch);
  return s;
}

// Row r with trailing blanks removed.
inline std::string row_trimmed(const Machine& m, int r) {
  std::string s = row_text(m, r);
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

}  // namespace vx::testing
