// The colours and blinking that the terminal writes new characters with, and the SGR sequence
// that changes only what differs.
#pragma once

#include <cstdint>
#include <string>

#include "services/hosts/terminal/screen_cell.h"

namespace vx::term {

struct Pen {
  uint32_t fg = 0;  // a standard colour number, or 0xRRGGBB with truecolor
  uint32_t bg = 0;
  bool blink = false;
  friend bool operator==(const Pen&, const Pen&) = default;
};

Pen pen_for(const ScreenCell& cell, ColourDepth depth);

// Appends the SGR sequence that takes the terminal from `from` (nullptr: unknown, so everything
// is set after a reset) to `to`; nothing when they are the same.
void append_pen_change(std::string& out, const Pen* from, const Pen& to, ColourDepth depth);

}  // namespace vx::term
