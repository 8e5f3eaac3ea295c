// The narrow boundary between the virtual PC and a real display and keyboard.
#pragma once

#include <cstdint>
#include <optional>
#include <variant>

#include "pc/keys.h"
#include "services/frame.h"
#include "services/run_end.h"

namespace vx {

// Where a pointing device points, in the frame's own pixels (a graphics mode's x and y), and the
// buttons held down once the event has happened: a press, a release or a move each give one.
struct Pointer {
  int x = 0;
  int y = 0;
  uint8_t buttons = 0;
  friend bool operator==(const Pointer&, const Pointer&) = default;
};
inline constexpr uint8_t kLeftButton = 1;
inline constexpr uint8_t kRightButton = 2;
// The middle button; where a mouse or a touch has none, the left one pressed with Alt held.
inline constexpr uint8_t kMiddleButton = 4;

// What a host hands over: a key, or a pointer event.
using Event = std::variant<Key, Pointer>;

// What the program waits for when it asks for a key: any key ("Hit any key"), the answer to a
// question of one key (Y or anything else), a number or a line typed into a prompt, a key or
// the pointer on an editor's grid, or a key of the pager.
enum class Awaiting : uint8_t { any_key, yes_no, number, line, grid, pager };

class Host {
 public:
  virtual ~Host() = default;
  // Shows the frame. Called before every key request when the screen changed.
  virtual void present(const Frame& frame) = 0;
  // The next key or pointer event, waiting at most timeout_ms (negative: until one comes).
  // Nothing in time: nullopt. Throws InputEnded when nothing can come any more. A host without
  // a pointer gives keys only; the machine passes over pointer events wherever a program
  // waits for a key.
  virtual std::optional<Event> next_event(int timeout_ms) = 0;
  virtual void beep() = 0;
  // Whether the console counts as redirected, so that nobody can answer "Hit any key".
  virtual bool console_redirected() const = 0;
  // The run is over: restore what the host changed; frame is the final screen.
  virtual void shutdown(const Frame& frame) = 0;
  // Told before the program waits for input what it waits for, so that a host that shows keys
  // of its own (the page's on-screen keys) can offer the ones that answer; the others have
  // nothing to do with it.
  virtual void awaiting(Awaiting what) { (void)what; }
};

}  // namespace vx
