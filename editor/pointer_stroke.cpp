#include "editor/pointer_stroke.h"

#include <cstdlib>

namespace editor {
namespace {

// Division rounding down, for pixels left of or above the grid.
int floor_div(int a, int b) {
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

bool inside(const CellGrid& grid, int column0, int row0) {
  return column0 >= 0 && column0 < grid.columns && row0 >= 0 && row0 < grid.rows;
}

int sign(int v) {
  return (v > 0) - (v < 0);
}

}  // namespace

std::optional<GridCell> cell_at(const CellGrid& grid, int x, int y) {
  const int column0 = floor_div(x - grid.left, grid.step_x);
  const int row0 = floor_div(y - grid.top, grid.step_y);
  if (!inside(grid, column0, row0)) return std::nullopt;
  return GridCell{row0 + 1, column0 + 1};
}

std::vector<GridCell> cells_crossed(const CellGrid& grid, const vx::Pointer& from,
                                    const vx::Pointer& to) {
  // Cells counted from 0, unbounded, so that a path that leaves the grid and comes back is
  // followed all the way.
  int column = floor_div(from.x - grid.left, grid.step_x);
  int row = floor_div(from.y - grid.top, grid.step_y);
  const int last_column = floor_div(to.x - grid.left, grid.step_x);
  const int last_row = floor_div(to.y - grid.top, grid.step_y);
  const int sx = sign(last_column - column);
  const int sy = sign(last_row - row);
  // In half pixels, the path runs from one pixel centre to the other and the lines between
  // cells lie on pixel edges, so all of it is whole numbers and no crossing is ever missed.
  const int64_t x0 = 2 * int64_t{from.x} + 1, y0 = 2 * int64_t{from.y} + 1;
  const int64_t dx = std::llabs(2 * int64_t{to.x} - 2 * int64_t{from.x});
  const int64_t dy = std::llabs(2 * int64_t{to.y} - 2 * int64_t{from.y});

  std::vector<GridCell> cells;
  const int steps = std::abs(last_column - column) + std::abs(last_row - row);
  for (int i = 0; i < steps; ++i) {
    bool step_x;
    if (column == last_column) {
      step_x = false;
    } else if (row == last_row) {
      step_x = true;
    } else {
      // The next vertical and horizontal lines ahead; whichever the path reaches first (as a
      // fraction of the path: distance over length, compared by cross-multiplying) is crossed.
      const int64_t line_x = 2 * (int64_t{grid.left} + int64_t{column + (sx > 0)} * grid.step_x);
      const int64_t line_y = 2 * (int64_t{grid.top} + int64_t{row + (sy > 0)} * grid.step_y);
      step_x = std::llabs(line_x - x0) * dy <= std::llabs(line_y - y0) * dx;
    }
    if (step_x)
      column += sx;
    else
      row += sy;
    if (inside(grid, column, row)) cells.push_back({row + 1, column + 1});
  }
  return cells;
}

PointerStrokes::Step PointerStrokes::read(const vx::Pointer& pointer) {
  const uint8_t before = buttons_;
  buttons_ = pointer.buttons;
  if (stroke_button_ != 0) {
    Step step{Kind::drag, stroke_button_, last_, pointer};
    last_ = pointer;
    if ((pointer.buttons & stroke_button_) == 0) {
      step.kind = Kind::release;
      stroke_button_ = 0;
    }
    return step;
  }
  const uint8_t pressed = pointer.buttons & ~before;
  if ((pressed & vx::kLeftButton) != 0) return {Kind::press, vx::kLeftButton, pointer, pointer};
  if ((pressed & vx::kRightButton) != 0) return {Kind::press, vx::kRightButton, pointer, pointer};
  if ((pressed & vx::kMiddleButton) != 0) return {Kind::press, vx::kMiddleButton, pointer, pointer};
  return {};
}

void PointerStrokes::begin_stroke(const Step& press) {
  stroke_button_ = press.button;
  last_ = press.to;
}

}  // namespace editor
