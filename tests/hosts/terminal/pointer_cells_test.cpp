// The pixel under a terminal cell: for the PC's screens over 80 x 25 cells and over larger
// terminals, the pixel given for each cell lies among the frame pixels that the cell shows (a
// cell of columns x rows shows the pixels from (column - 1) x width / columns on), and cells
// beyond the picture give pixels beyond the frame.
#include "services/hosts/terminal/pointer_cells.h"

#include <gtest/gtest.h>

#include <vector>

namespace vx::term {
namespace {

TEST(PointerCells, EachCellGivesAPixelThatItShows) {
  struct Case {
    int columns, rows, width, height;
  };
  const std::vector<Case> cases = {
      {80, 25, 640, 350}, {80, 25, 640, 200}, {80, 25, 320, 200}, {132, 50, 640, 350},
      {200, 60, 320, 200}};
  for (const Case& c : cases) {
    for (int row = 1; row <= c.rows; ++row) {
      for (int column = 1; column <= c.columns; ++column) {
        const PixelPoint p = frame_pixel_of_cell(column, row, c.columns, c.rows, c.width, c.height);
        // The cell shows frame x from (column - 1) * width / columns up to column * width /
        // columns, taken as fractions.
        ASSERT_GE(p.x * c.columns, (column - 1) * c.width) << column;
        ASSERT_LT(p.x * c.columns, column * c.width) << column;
        ASSERT_GE(p.y * c.rows, (row - 1) * c.height) << row;
        ASSERT_LT(p.y * c.rows, row * c.height) << row;
      }
    }
    const PixelPoint beyond =
        frame_pixel_of_cell(c.columns + 1, c.rows + 1, c.columns, c.rows, c.width, c.height);
    EXPECT_GE(beyond.x, c.width);
    EXPECT_GE(beyond.y, c.height);
  }
  // The PC's own text cells: cell (10, 21) of mode 9 is text cell (21, 10), pixels 72..79 by
  // 280..293.
  EXPECT_EQ(frame_pixel_of_cell(10, 21, 80, 25, 640, 350), (PixelPoint{76, 287}));
}

}  // namespace
}  // namespace vx::term
