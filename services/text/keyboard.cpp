// Keys from the host, the screen presented before each wait.
#include "services/text/keyboard.h"

#include <utility>

namespace vx {
namespace {

std::string one_char(uint8_t ch) {
  return std::string(1, static_cast<char>(ch));
}

}  // namespace

Key Keyboard::next_key() {
  presenter_.present_if_changed();
  for (;;) {
    std::optional<Event> event = host_.next_event(-1);
    if (event && std::holds_alternative<Key>(*event)) return std::get<Key>(*event);
  }
}

std::optional<std::string> Keyboard::pending() {
  if (!pending_scan_) return std::nullopt;
  uint8_t scan = *pending_scan_;
  pending_scan_.reset();
  return one_char(scan);
}

// An extended key takes two calls: with scan code 75 the first returns the character 0, the next
// returns character 75 without asking the host.
std::string Keyboard::wait_key() {
  if (std::optional<std::string> scan = pending()) return *scan;
  Key key = next_key();
  if (key.extended()) pending_scan_ = key.scan;
  return one_char(key.ch);
}

std::string Keyboard::poll_key(int wait_ms) {
  return poll_input(wait_ms).key;
}

PolledInput Keyboard::poll_input(int wait_ms) {
  if (std::optional<std::string> scan = pending()) return {*scan, std::nullopt};
  presenter_.present_if_changed();
  std::optional<Event> event = host_.next_event(wait_ms);
  if (!event) return {};
  if (const Pointer* pointer = std::get_if<Pointer>(&*event)) return {{}, *pointer};
  const Key key = std::get<Key>(*event);
  if (key.extended()) return {std::string{'\0', static_cast<char>(key.scan)}, std::nullopt};
  return {one_char(key.ch), std::nullopt};
}

void Keyboard::discard_typed_ahead() {
  // Pointer events waiting in the host are dropped along with the keys.
  while (host_.next_event(0)) {
  }
  pending_scan_.reset();
}

}  // namespace vx
