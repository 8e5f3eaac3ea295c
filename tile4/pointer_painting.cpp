// Painting with the pointer. A press of the left button on a grid cell moves the cursor there
// and gives the cell the colour that follows its own in the cycle, so that clicking one cell
// again and again steps it through every colour; the right button gives it colour 0. Dragging
// gives every cell the pointer crosses the colour the pressed cell got; letting the button go
// shows the pattern, as Enter does, and leaves the colour Space goes on from as the keys left
// it. The middle button on a cell picks its colour for Space, as F8 does. While mirrored
// drawing is on, every cell painted paints its images too. Anything else the pointer does
// changes nothing.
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
      if (std::optional<editor::GridCell> cell = editor::cell_at(grid, pointer.x, pointer.y)) {
        action.cells.push_back(*cell);
        if (step.button == vx::kMiddleButton) {
          action.pick = true;
        } else {
          strokes.begin_stroke(step);
          action.first_cell = true;
          action.right_button = step.button == vx::kRightButton;
        }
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

int Tile4::act_on_pointer(const PointerAction& action, int stroke_colour,
                          editor::Workshop& workshop) {
  if (action.pick) {
    const editor::GridCell& cell = action.cells.front();
    workshop.pick(cell_index(cell.row, cells_per_row() - cell.column));
    return stroke_colour;
  }
  if (action.first_cell) workshop.begin_stroke();
  for (size_t i = 0; i < action.cells.size(); ++i) {
    const editor::GridCell& cell = action.cells[i];
    const editor::Cell place = cell_index(cell.row, cells_per_row() - cell.column);
    if (i == 0 && action.first_cell) {
      stroke_colour = action.right_button
                          ? 0
                          : layout().next_colour[static_cast<size_t>(pattern_grid.at(place))];
    }
    for (const editor::Cell painted : workshop.painted_cells(place)) {
      pattern_grid.set(painted, stroke_colour);
      draw_cell(painted);
    }
  }
  if (action.preview) {
    workshop.end_stroke();
    const int cycle = current_colour.current();
    encode_tile();
    show_preview();
    current_colour.stand_at(cycle);
  }
  return stroke_colour;
}

}  // namespace tile4
