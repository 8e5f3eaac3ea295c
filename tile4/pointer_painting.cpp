// Painting with the pointer. A press of the left button on a grid cell moves the cursor there
// and gives the cell the next colour of the cycle, as Space does; dragging gives every cell the
// pointer crosses the colour that first cell got; letting the button go shows the pattern, as
// Enter does. Anything else the pointer does changes nothing.
#include "tile4/tile4.h"

namespace tile4 {
namespace {

using Kind = editor::PointerStrokes::Kind;

// The grid as the pointer finds its cells: each cell's area starts at its cursor box's corner
// and runs a pitch on, so the lines between cells belong to the cells too.
editor::CellGrid pointer_grid(const CgaLayout& l, int row_count) {
  return {l.first_x + l.cursor_near_corner.x,
          l.first_y + l.cursor_near_corner.y,
          l.pitch,
          l.row_pitch,
          l.cells_per_row,
          row_count};
}

}  // namespace

Tile4::PointerAction Tile4::plan_pointer(editor::PointerStrokes& strokes,
                                         const vx::Pointer& pointer) const {
  const editor::CellGrid grid = pointer_grid(layout(), row_count);
  const editor::PointerStrokes::Step step = strokes.read(pointer);
  PointerAction action;
  switch (step.kind) {
    case Kind::nothing:
      break;
    case Kind::press:
      if (step.button != vx::kLeftButton) break;
      if (std::optional<editor::GridCell> cell = editor::cell_at(grid, pointer.x, pointer.y)) {
        strokes.begin_stroke(step);
        action.first_cell = true;
        action.cells.push_back(*cell);
      }
      break;
    case Kind::drag:
      action.cells = editor::cells_crossed(grid, step.from, step.to);
      break;
    case Kind::release:
      action.cells = editor::cells_crossed(grid, step.from, step.to);
      action.preview = true;
      break;
  }
  return action;
}

int Tile4::act_on_pointer(const PointerAction& action, int stroke_colour) {
  for (size_t i = 0; i < action.cells.size(); ++i) {
    const editor::GridCell& cell = action.cells[i];
    const editor::Cell place = cell_index(cell.row, cells_per_row() - cell.column);
    if (i == 0 && action.first_cell) {
      next_colour(place);
      stroke_colour = current_colour.current();
    } else {
      current_colour.stand_at(stroke_colour);
      pattern_grid.set(place, stroke_colour);
    }
    draw_cell(place);
  }
  if (action.preview) {
    encode_tile();
    show_preview();
  }
  return stroke_colour;
}

}  // namespace tile4
