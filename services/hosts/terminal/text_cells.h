// The text screen of a frame as terminal cells.
#pragma once

#include "services/frame.h"
#include "services/hosts/terminal/screen_cell.h"

namespace vx::term {

// The top-left columns x rows cells of the frame's text screen: code page 437 as Unicode, the
// colours as shown.
void text_cells(const Frame& frame, int columns, int rows, CellGrid& grid);

// The last row (from 1, at most rows) that shows anything: a character or a background other
// than black. 0 for a blank screen.
int last_used_row(const Frame& frame, int rows);

}  // namespace vx::term
