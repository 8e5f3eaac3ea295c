// The pointer's view of an editor grid: which cell a pixel is on, the cells a move crosses, and
// the strokes that presses, moves and releases make.
#include "editor/pointer_stroke.h"

#include <gtest/gtest.h>

#include <vector>

namespace editor {
namespace {

using vx::kLeftButton;
using vx::kRightButton;
using vx::Pointer;

// TILE16's mode-8 grid of three rows: cells 16 x 8 pixels from (82, 23).
constexpr CellGrid kGrid{82, 23, 16, 8, 8, 3};

TEST(PointerGrid, CellsOwnTheirAreaAndNothingOutside) {
  struct Case {
    int x, y;
    std::optional<GridCell> cell;
  };
  const std::vector<Case> cases = {
      {82, 23, GridCell{1, 1}},  {97, 30, GridCell{1, 1}}, {98, 30, GridCell{1, 2}},
      {209, 46, GridCell{3, 8}}, {81, 23, std::nullopt},   {82, 22, std::nullopt},
      {210, 30, std::nullopt},   {100, 47, std::nullopt},  {-5, -5, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(cell_at(kGrid, c.x, c.y), c.cell) << c.x << "," << c.y;
}

TEST(PointerGrid, CellsCrossedInOrderWithoutGaps) {
  struct Case {
    Pointer from, to;
    std::vector<GridCell> cells;
  };
  const std::vector<Case> cases = {
      // Within one cell: nothing new.
      {{84, 25}, {95, 29}, {}},
      // Along row 1 in one move, and back.
      {{84, 25}, {200, 25}, {{1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {1, 7}, {1, 8}}},
      {{130, 25}, {84, 25}, {{1, 3}, {1, 2}, {1, 1}}},
      // Exactly through a corner (pixel centres (97.5, 30.5) .. (98.5, 31.5) cross the corner
      // at (98, 31)): the cell across the vertical line comes first.
      {{97, 30}, {98, 31}, {{1, 2}, {2, 2}}},
      // A shallow diagonal: every cell its path runs through, each beside the one before.
      {{84, 24}, {140, 46}, {{1, 2}, {2, 2}, {2, 3}, {3, 3}, {3, 4}}},
      // Leaving the grid to the left and coming back lower down: cells outside are left out.
      {{84, 25}, {40, 33}, {}},
      {{40, 33}, {84, 41}, {{3, 1}}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(cells_crossed(kGrid, c.from, c.to), c.cells)
        << c.from.x << "," << c.from.y << " to " << c.to.x << "," << c.to.y;
}

TEST(PointerStrokes, PressesMovesAndReleases) {
  using Kind = PointerStrokes::Kind;
  PointerStrokes strokes;
  // A move with no button, then a right press that the editor does not take.
  EXPECT_EQ(strokes.read({10, 10, 0}).kind, Kind::nothing);
  EXPECT_EQ(strokes.read({10, 10, kRightButton}).kind, Kind::press);
  EXPECT_EQ(strokes.read({20, 10, kRightButton}).kind, Kind::nothing);
  // The left button pressed beside it is a press; taken, it starts a stroke.
  PointerStrokes::Step press = strokes.read({20, 10, kRightButton | kLeftButton});
  ASSERT_EQ(press.kind, Kind::press);
  EXPECT_EQ(press.button, kLeftButton);
  strokes.begin_stroke(press);
  // The right button let go changes nothing: the stroke goes on until the left one goes.
  PointerStrokes::Step drag = strokes.read({30, 12, kLeftButton});
  EXPECT_EQ(drag.kind, Kind::drag);
  EXPECT_EQ(drag.from, (Pointer{20, 10, kRightButton | kLeftButton}));
  EXPECT_EQ(drag.to, (Pointer{30, 12, kLeftButton}));
  drag = strokes.read({40, 12, kLeftButton | kRightButton});
  EXPECT_EQ(drag.kind, Kind::drag);
  PointerStrokes::Step release = strokes.read({50, 14, kRightButton});
  EXPECT_EQ(release.kind, Kind::release);
  EXPECT_EQ(release.from.x, 40);
  EXPECT_EQ(release.to.x, 50);
  // The right button still held is no new press; once everything is up, a press is.
  EXPECT_EQ(strokes.read({50, 14, kRightButton}).kind, Kind::nothing);
  EXPECT_EQ(strokes.read({50, 14, 0}).kind, Kind::nothing);
  EXPECT_EQ(strokes.read({50, 14, kRightButton}).kind, Kind::press);
  // The middle button goes down: a press of its own.
  EXPECT_EQ(strokes.read({50, 14, 0}).kind, Kind::nothing);
  const PointerStrokes::Step middle = strokes.read({50, 14, vx::kMiddleButton});
  EXPECT_EQ(middle.kind, Kind::press);
  EXPECT_EQ(middle.button, vx::kMiddleButton);
}

}  // namespace
}  // namespace editor
