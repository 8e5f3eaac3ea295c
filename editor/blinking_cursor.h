// The wait of an editing loop: the cursor box blinks around the cell under the cursor until the
// user does something, then it is erased and what the user did is handed back.
#pragma once

#include <functional>
#include <string>

#include "services/machine.h"

namespace editor {

// What ended a wait. Each kind of input has its own kind and its own fields, so that a loop
// acts on the kinds it knows and passes over the others.
struct EditEvent {
  enum class Kind { key, pointer };
  Kind kind = Kind::key;
  // For a key: its text as poll_key gives it (one character, or character 0 and the scan code).
  std::string key;
  // For a pointer event: where it points, in the frame's pixels, and the buttons held.
  vx::Pointer pointer;
};

// Draws the cursor box in a colour (0 erases it).
using DrawCursor = std::function<void(int colour)>;

// Says whether a pointer event does something on the loop's screen. One that does not is
// passed over as if it had not come: the box goes on blinking as it was.
using PointerActs = std::function<bool(const vx::Pointer& pointer)>;

// Blinks the cursor box between `colour` and 0, starting at once with `colour`, changing
// whenever more than 0.3 seconds of the clock have passed since the last change (the
// difference taken whole, so the clock's fall back to 0 at midnight counts too), while the
// keyboard is polled. Nothing else is drawn while it waits. When a key comes, or a pointer event
// that `pointer_acts` accepts (without it, none is), the box is erased and the event returned.
EditEvent wait_with_blinking_cursor(vx::Machine& machine, int colour, const DrawCursor& draw_cursor,
                                    const PointerActs& pointer_acts = {});

}  // namespace editor
