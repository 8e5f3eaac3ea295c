// A graphics screen's pixels as the terminal's pixels: where an image goes, and the frame
// scaled to it.
#pragma once

#include <cstdint>
#include <vector>

#include "services/frame.h"

namespace vx::term {

// Where the picture goes: over the top-left columns x rows cells of cell_width x cell_height
// pixels, of which the image covers the top image_rows rows.
struct Placement {
  int columns = 0;
  int rows = 0;
  int cell_width = 0;
  int cell_height = 0;
  int image_rows = 0;
  friend bool operator==(const Placement&, const Placement&) = default;
};

// The pixels under cell rows first..last (from 0) of the placement, in the terminal's pixels:
// columns * cell_width wide, (last - first + 1) * cell_height high and then made up to
// height_px rows with transparent ones (RGBA) or black (RGB); channels 3 (RGB) or 4 (RGBA).
// Nearest neighbour: every terminal pixel takes the frame pixel under its centre, so that edges
// stay sharp.
void scale_rows(const Frame& frame, const Placement& placement, int first, int last, int channels,
                int height_px, std::vector<uint8_t>& out);

// The pixel rows of the frame under each cell row, when they divide evenly; else 0, and rows of
// cells cannot be compared or sent apart.
int frame_rows_per_cell(const Frame& frame, const Placement& placement);

}  // namespace vx::term
