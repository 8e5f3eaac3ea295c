// Blank frames for the snapshot tests to fill in.
#pragma once

#include <cstddef>

#include "services/frame.h"

namespace vx::test {

// Mode 0 marks a text frame; 80 columns by the default 25 rows give 2000 default-made cells.
inline Frame text_frame(int columns, int rows = 25) {
  Frame frame;
  frame.mode = 0;
  frame.columns = columns;
  frame.rows = rows;
  frame.cells.assign(static_cast<size_t>(columns * rows), TextCell{});
  return frame;
}

// Every pixel starts as 0, one entry each, so 320 by 200 gives 64000.
inline Frame graphics_frame(int mode, int width_px, int height_px, int colours) {
  Frame frame;
  frame.mode = mode;
  frame.width_px = width_px;
  frame.height_px = height_px;
  frame.colours = colours;
  frame.pixels.assign(static_cast<size_t>(width_px * height_px), 0);
  return frame;
}

}  // namespace vx::test
