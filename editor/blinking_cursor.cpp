#include "editor/blinking_cursor.h"

#include <cmath>
#include <optional>

namespace editor {
namespace {

constexpr float kBlinkSeconds = 0.3f;

// The next event, or none yet. The poll lets the host sleep until a key comes or the clock
// reaches the box's next turn (`turns`: the blink's own test), so the wait leaves the processor
// alone and the box turns at the very tick at which it would in a loop that never slept.
std::optional<EditEvent> poll_event(vx::Machine& m, const PointerActs& pointer_acts,
                                    const vx::ClockChange& turns) {
  vx::PolledInput input = m.poll_input(turns);
  if (input.pointer) {
    if (!pointer_acts || !pointer_acts(*input.pointer)) return std::nullopt;
    return EditEvent{EditEvent::Kind::pointer, {}, *input.pointer};
  }
  if (input.key.empty()) return std::nullopt;
  return EditEvent{EditEvent::Kind::key, std::move(input.key), {}};
}

}  // namespace

EditEvent wait_with_blinking_cursor(vx::Machine& m, int colour, const DrawCursor& draw_cursor,
                                    const PointerActs& pointer_acts) {
  int blink_colour = 0;
  float last_toggle = 0;
  const vx::ClockChange turns = [&last_toggle](float now) {
    return std::fabs(now - last_toggle) > kBlinkSeconds;
  };
  m.awaiting(vx::Awaiting::grid);
  std::optional<EditEvent> event;
  do {
    // The first test compares with 0, so the box shows at once.
    const float now = m.clock_seconds();
    if (turns(now)) {
      last_toggle = now;
      blink_colour = colour - blink_colour;
      draw_cursor(blink_colour);
    }
    event = poll_event(m, pointer_acts, turns);
  } while (!event);
  draw_cursor(0);
  return std::move(*event);
}

}  // namespace editor
