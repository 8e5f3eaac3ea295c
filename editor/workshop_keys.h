// The keys of the workshop's operations, the same in both editors while the grid is shown, as
// poll_key gives them: one character, or character 0 and the scan code.
#pragma once

#include <optional>
#include <string_view>

#include "editor/pattern_grid.h"

namespace editor {

enum class WorkshopKey {
  none,
  undo,        // Backspace (8), or Ctrl+Z (26) where the host delivers it
  redo,        // Ctrl+Y (25)
  roll_left,   // Ctrl+Left (0, 0x73)
  roll_right,  // Ctrl+Right (0, 0x74)
  roll_up,     // Ctrl+Up (0, 0x8D)
  roll_down,   // Ctrl+Down (0, 0x91)
  help,        // F1 (0, 59)
  flip_left_right,  // F2 (0, 60)
  flip_top_bottom,  // F3 (0, 61)
  rotate,      // F4 (0, 62)
  invert,      // F5 (0, 63)
  mirror,      // F6 (0, 64)
  fill,        // F7 (0, 65)
  pick,        // F8 (0, 66)
};

// The operation of a key text; none for every other key.
WorkshopKey workshop_key(std::string_view key);

// The operations that make a new grid from the grid alone: the rolls, the flips, the quarter
// turn and invert.
bool is_transform(WorkshopKey key);
// The grid such an operation makes; highest is the mode's largest colour number (invert).
// nullopt where it cannot be done: the quarter turn of a grid that is not square.
std::optional<PatternGrid> transformed(const PatternGrid& grid, WorkshopKey key, int highest);

}  // namespace editor
