// Where the mouse points on a graphics screen drawn in the terminal: the frame's pixels are
// drawn over columns x rows cells (as block symbols, or as a sixel or kitty image of that many
// cells with symbols below it), so a cell shows the pixels of its share of the frame.
#pragma once

namespace vx::term {

struct PixelPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

// The frame pixel at the middle of what cell (column, row), counted from 1, shows when
// width_px x height_px pixels are drawn over columns x rows cells. A cell beyond the picture
// gives a pixel beyond the frame, so that nothing on the screen is taken for it.
constexpr PixelPoint frame_pixel_of_cell(int column, int row, int columns, int rows, int width_px,
                                         int height_px) {
  if (columns <= 0 || rows <= 0) return {-1, -1};
  const long long x = (2LL * (column - 1) + 1) * width_px / (2LL * columns);
  const long long y = (2LL * (row - 1) + 1) * height_px / (2LL * rows);
  return {static_cast<int>(x), static_cast<int>(y)};
}

}  // namespace vx::term
