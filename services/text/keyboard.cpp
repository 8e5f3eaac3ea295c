// Keys and the clock.
#include <cmath>

#include "machine.h"

namespace vx {
namespace {

// How long poll_key lets the host wait for a key before it answers "no key": short enough for
// the editors' 0.3-second blink, long enough that a waiting editor leaves the processor alone.
constexpr int kPollWaitMs = 20;

// The PC's clock interrupt: 1193182 Hz divided by 65536.
constexpr double kClockTicksPerSecond = 1193182.0 / 65536.0;

std::string one_char(uint8_t ch) {
  return std::string(1, static_cast<char>(ch));
}

}  // namespace

void Machine::present_if_changed() {
  if (presented_version_ == screen_.version) return;
  sync_cursor();
  host_.present(screen_);
  presented_version_ = screen_.version;
}

Key Machine::next_key_blocking() {
  present_if_changed();
  for (;;) {
    if (std::optional<Key> key = host_.next_key(-1)) return *key;
  }
}

std::string Machine::wait_key() {
  if (pending_scan_) {
    uint8_t scan = *pending_scan_;
    pending_scan_.reset();
    return one_char(scan);
  }
  Key key = next_key_blocking();
  if (key.extended()) pending_scan_ = key.scan;
  return one_char(key.ch);
}

std::string Machine::poll_key() {
  if (pending_scan_) {
    uint8_t scan = *pending_scan_;
    pending_scan_.reset();
    return one_char(scan);
  }
  present_if_changed();
  std::optional<Key> key = host_.next_key(kPollWaitMs);
  if (!key) return {};
  if (key->extended()) return std::string{'\0', static_cast<char>(key->scan)};
  return one_char(key->ch);
}

float Machine::clock_seconds() const {
  double ticks = std::floor(time_of_day_() * kClockTicksPerSecond);
  return static_cast<float>(ticks / kClockTicksPerSecond);
}

}  // namespace vx
