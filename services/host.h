// The narrow boundary between the virtual PC and a real display and keyboard.
#pragma once

#include <cstdint>
#include <optional>

#include "frame.h"
#include "run_end.h"

namespace vx {

// A key as the PC keyboard gives it: a character, or (ch 0) an extended key with its scan code.
struct Key {
  uint8_t ch = 0;
  uint8_t scan = 0;
  bool extended() const { return ch == 0; }
};

class Host {
 public:
  virtual ~Host() = default;
  // Shows the frame. Called before every key request when the screen changed.
  virtual void present(const Frame& frame) = 0;
  // The next key, waiting at most timeout_ms (negative: until one comes). No key in time:
  // nullopt. Throws InputEnded when no key can come any more.
  virtual std::optional<Key> next_key(int timeout_ms) = 0;
  virtual void beep() = 0;
  // Whether the console counts as redirected, so that nobody can answer "Hit any key".
  virtual bool console_redirected() const = 0;
  // The run is over: restore what the host changed; frame is the final screen.
  virtual void shutdown(const Frame& frame) = 0;
};

}  // namespace vx
