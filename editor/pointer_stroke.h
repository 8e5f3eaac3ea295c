// Painting with a pointer: which cell of an editor's grid a pixel is on, which cells a stroke
// crosses between two pointer positions, and the presses, drags and releases that a stream of
// pointer events makes.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "services/host.h"

namespace editor {

// A grid of cells as the pointer sees it: column 1 of row 1 owns the pixels from (left, top)
// on, step_x wide and step_y high, and every other cell the same area a step further. The
// areas tile the grid without gaps, so the lines between drawn cells (where the cursor box
// runs) belong to a cell too.
struct CellGrid {
  int left = 0;
  int top = 0;
  int step_x = 1;
  int step_y = 1;
  int columns = 0;
  int rows = 0;
};

// A cell of the grid: row from 1 at the top, column from 1 at the left.
struct GridCell {
  int row = 0;
  int column = 0;
  friend bool operator==(const GridCell&, const GridCell&) = default;
};

// The cell that the pixel is on, if any.
std::optional<GridCell> cell_at(const CellGrid& grid, int x, int y);

// The cells inside the grid that the straight path from one pointer position to the next
// crosses, in the order it crosses them, the cell it starts on left out. The path runs from
// pixel centre to pixel centre; each step goes to a cell beside the last (never only
// diagonally: where the path passes exactly through a corner, the cell across the vertical
// line comes first), so a fast stroke leaves no gaps.
std::vector<GridCell> cells_crossed(const CellGrid& grid, const vx::Pointer& from,
                                    const vx::Pointer& to);

// Reads pointer events into strokes. A press is a button going down while no stroke is on;
// the editor decides whether it starts one (begin_stroke). While a stroke is on, every event
// moves it along, and the event that lets its button go ends it. Other buttons pressed or let
// go meanwhile change nothing.
class PointerStrokes {
 public:
  enum class Kind { nothing, press, drag, release };
  struct Step {
    Kind kind = Kind::nothing;
    uint8_t button = 0;  // the button pressed, or the one that holds the stroke
    vx::Pointer from;    // drag and release: the stroke's last position
    vx::Pointer to;      // where the pointer is now
  };

  Step read(const vx::Pointer& pointer);
  // The press just read starts a stroke at its position.
  void begin_stroke(const Step& press);

 private:
  uint8_t buttons_ = 0;        // held before the event being read
  uint8_t stroke_button_ = 0;  // 0: no stroke on
  vx::Pointer last_;
};

}  // namespace editor
