// Lines and boxes over a pixel plane: corners in any order, clipping, slanted lines.
#include "services/graphics/draw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/graphics/pixel_grid.h"

namespace vx::gfx {
namespace {

using testing::grid;
using testing::TestPlane;
using Lines = std::vector<std::string>;

using DrawFn = void (*)(Plane&, const Rect&, int, int, int, int, uint8_t);

// Says which coordinates trade places before drawing. Swapping only x turns (1, 1)-(5, 3) into (5,
// 1)-(1, 3), the same rectangle given by its other diagonal.
struct CornerOrder {
  const char* name;
  bool swap_x, swap_y;
};
constexpr CornerOrder kCornerOrders[] = {
    {"top left first", false, false},
    {"bottom right first", true, true},
    {"top right first", true, false},
    {"bottom left first", false, true},
};

// Draws the rectangle (1, 1)-(5, 3) on a 7 x 5 plane, with its corners given in `order`.
Lines draw_in_order(DrawFn draw, const CornerOrder& order) {
  // A new plane for each call, so pixels from an earlier order cannot stand in for missing ones.
  TestPlane t(7, 5);
  int x1 = 1, y1 = 1, x2 = 5, y2 = 3;
  if (order.swap_x) std::swap(x1, x2);
  if (order.swap_y) std::swap(y1, y2);
  // The clip is the whole plane and the rectangle lies inside it, so only the corner order can
  // change the result.
  draw(t.plane, t.plane.bounds(), x1, y1, x2, y2, 7);
  return grid(t.plane, 0, 0, 7, 5);
}

TEST(DrawAndFillBox, CornersInAnyOrderGiveTheSamePixels) {
  struct Shape {
    const char* name;
    // Both functions have the same signature, which lets one loop run them through all the corner
    // orders.
    DrawFn draw;
    Lines expected;
  };
  // The two pictures differ only in the middle row, where the outline must leave columns 2 to 4
  // untouched.
  const Shape shapes[] = {
      {"draw_box",
       draw_box,
       {"0 0 0 0 0 0 0", "0 7 7 7 7 7 0", "0 7 0 0 0 7 0", "0 7 7 7 7 7 0", "0 0 0 0 0 0 0"}},
      {"fill_box",
       fill_box,
       {"0 0 0 0 0 0 0", "0 7 7 7 7 7 0", "0 7 7 7 7 7 0", "0 7 7 7 7 7 0", "0 0 0 0 0 0 0"}},
  };
  for (const Shape& shape : shapes)
    for (const CornerOrder& order : kCornerOrders)
      EXPECT_EQ(draw_in_order(shape.draw, order), shape.expected)
          << shape.name << ", " << order.name;
}

// Clipping must hide edges, not move them. Clamping the corners first would make a smaller box
// with new edges at x = 2 and y = 3; here column 2 stays 0 below the top row, and row 3 holds only
// the right edge.
TEST(DrawBox, ClipsEachEdgeToTheClipRectangle) {
  TestPlane t(8, 6);
  // The clip cuts off the box's left and bottom edges and shortens the other two.
  draw_box(t.plane, {2, 0, 6, 3}, 1, 0, 5, 4, 9);
  EXPECT_EQ(grid(t.plane, 0, 0, 8, 6), (Lines{
                                           "0 0 9 9 9 9 0 0",  //
                                           "0 0 0 0 0 9 0 0",  //
                                           "0 0 0 0 0 9 0 0",  //
                                           "0 0 0 0 0 9 0 0",  //
                                           "0 0 0 0 0 0 0 0",  //
                                           "0 0 0 0 0 0 0 0",
                                       }));
}

TEST(DrawBox, FrameOnePixelOutsideAViewportAtTheScreenEdgeKeepsItsVisibleEdges) {
  // The frame of a viewport (0, 1)-(3, 2): its left edge, x = -1, lies off the screen.
  TestPlane t(6, 5);
  // Column 0 of rows 1 and 2 must stay 0: the left edge is dropped, not pulled in to x = 0. The
  // top and bottom edges still start at column 0.
  draw_box(t.plane, t.plane.bounds(), -1, 0, 4, 3, 2);
  EXPECT_EQ(grid(t.plane, 0, 0, 6, 5), (Lines{
                                           "2 2 2 2 2 0",  //
                                           "0 0 0 0 2 0",  //
                                           "0 0 0 0 2 0",  //
                                           "2 2 2 2 2 0",  //
                                           "0 0 0 0 0 0",
                                       }));
}

TEST(FillBox, ClipsToTheClipRectangle) {
  TestPlane t(6, 4);
  // The box passes the clip on all four sides, so exactly the clip's 3 x 2 pixels are filled, its
  // right and bottom lines included.
  fill_box(t.plane, {1, 1, 3, 2}, -50, -50, 50, 50, 5);
  EXPECT_EQ(grid(t.plane, 0, 0, 6, 4), (Lines{
                                           "0 0 0 0 0 0",  //
                                           "0 5 5 5 0 0",  //
                                           "0 5 5 5 0 0",  //
                                           "0 0 0 0 0 0",
                                       }));
}

TEST(Draw, ClipLargerThanThePlaneNeverWritesOutsideIt) {
  // The plane views the middle of a larger buffer; the guard bytes around it must stay.
  std::vector<uint8_t> buffer(3 * 16, 0xAA);
  // Bytes 0 to 15 are guard, 16 to 31 the 4 x 4 plane, 32 to 47 guard. A write at y = -1 would
  // land in bytes 12 to 15, one at y = 4 in 32 to 35. The plane only points into the buffer, so
  // the buffer must not be resized while it is used.
  Plane plane{buffer.data() + 16, 4, 4};
  // Reaches past the plane on every side, so the drawing functions have to limit themselves to the
  // plane as well as to the clip.
  const Rect too_big{-10, -10, 100, 100};
  fill_box(plane, too_big, -5, -5, 20, 20, 1);
  // All four edges lie exactly one pixel outside the plane, where an off-by-one limit would show
  // first.
  draw_box(plane, too_big, -1, -1, 4, 4, 2);
  draw_line(plane, too_big, -30, -20, 40, 25, 3);
  draw_line(plane, too_big, -2, 30, 5, -40, 4);
  // None of the colours drawn is 0xAA, so a stray write of any of them changes a guard byte.
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(buffer[i], 0xAA) << "before the plane, byte " << i;
    EXPECT_EQ(buffer[32 + i], 0xAA) << "after the plane, byte " << i;
  }
}

// Both longer lines are given from their far end, x from 4 down to 1 and y from 4 down to 2, and
// must still cover 4 and 3 pixels.
TEST(DrawLine, HorizontalAndVerticalLinesIncludeBothEndsInEitherOrder) {
  TestPlane t(6, 5);
  draw_line(t.plane, t.plane.bounds(), 4, 1, 1, 1, 3);
  draw_line(t.plane, t.plane.bounds(), 0, 4, 0, 2, 6);
  draw_line(t.plane, t.plane.bounds(), 5, 0, 5, 0, 8);  // a single point
  EXPECT_EQ(grid(t.plane, 0, 0, 6, 5), (Lines{
                                           "0 0 0 0 0 8",  //
                                           "0 3 3 3 3 0",  //
                                           "6 0 0 0 0 0",  //
                                           "6 0 0 0 0 0",  //
                                           "6 0 0 0 0 0",
                                       }));
}

TEST(DrawLine, ClippedHorizontalAndVerticalLines) {
  TestPlane t(5, 4);
  const Rect clip{1, 1, 3, 2};
  draw_line(t.plane, clip, -100, 1, 100, 1, 1);
  // Drawn second, so it owns the crossing at (2, 1), where the row reads 1 2 1.
  draw_line(t.plane, clip, 2, -100, 2, 100, 2);
  draw_line(t.plane, clip, 0, 3, 4, 3, 3);  // on a line outside the clip
  EXPECT_EQ(grid(t.plane, 0, 0, 5, 4), (Lines{
                                           "0 0 0 0 0",  //
                                           "0 1 2 1 0",  //
                                           "0 0 2 0 0",  //
                                           "0 0 0 0 0",
                                       }));
}

TEST(DrawLine, SlantedLinesStepOnePixelAlongTheLongerAxis) {
  struct Slant {
    int x1, y1, x2, y2;
    Lines expected;
  };
  // The first line has 8 columns for 4 rows, so each row gets two pixels; the second is its mirror
  // image. The third has equal differences and moves one pixel both ways at each step.
  const Slant slants[] = {
      {0, 0, 7, 3, {"1 1 0 0 0 0 0 0", "0 0 1 1 0 0 0 0", "0 0 0 0 1 1 0 0", "0 0 0 0 0 0 1 1"}},
      {7, 0, 0, 3, {"0 0 0 0 0 0 1 1", "0 0 0 0 1 1 0 0", "0 0 1 1 0 0 0 0", "1 1 0 0 0 0 0 0"}},
      {3, 0, 0, 3, {"0 0 0 1 0 0 0 0", "0 0 1 0 0 0 0 0", "0 1 0 0 0 0 0 0", "1 0 0 0 0 0 0 0"}},
  };
  for (const Slant& s : slants) {
    TestPlane t(8, 4);
    draw_line(t.plane, t.plane.bounds(), s.x1, s.y1, s.x2, s.y2, 1);
    EXPECT_EQ(grid(t.plane, 0, 0, 8, 4), s.expected)
        << "(" << s.x1 << "," << s.y1 << ")-(" << s.x2 << "," << s.y2 << ")";
  }
}

// Properties every slanted line keeps, checked over many end points: both ends drawn, exactly
// one pixel for each step along the longer axis, each pixel next to the one before, and the same
// pixels whichever end comes first.
TEST(DrawLine, SlantedLinesAreConnectedAndTheSameBothWays) {
  constexpr int kSize = 24;
  // The first end takes a coarse set of points, 5 by 8, and the second end every point of the
  // plane. That covers all directions and both steep and shallow slopes while keeping the run
  // short.
  for (int x1 = 0; x1 < kSize; x1 += 5)
    for (int y1 = 0; y1 < kSize; y1 += 3)
      for (int x2 = 0; x2 < kSize; ++x2)
        for (int y2 = 0; y2 < kSize; ++y2) {
          // Lines along an axis and single points have their own tests above.
          if (x1 == x2 || y1 == y2) continue;
          TestPlane forward(kSize, kSize), backward(kSize, kSize);
          draw_line(forward.plane, forward.plane.bounds(), x1, y1, x2, y2, 1);
          draw_line(backward.plane, backward.plane.bounds(), x2, y2, x1, y1, 1);
          SCOPED_TRACE(::testing::Message()
                       << "(" << x1 << "," << y1 << ")-(" << x2 << "," << y2 << ")");
          // The checks in this loop are ASSERT, so the first bad line ends the test instead of
          // repeating the failure for thousands of others.
          ASSERT_EQ(forward.pixels, backward.pixels);
          ASSERT_EQ(forward.plane.at(x1, y1), 1);
          ASSERT_EQ(forward.plane.at(x2, y2), 1);
          // At equal differences either axis would do, since such a line has one pixel in each
          // column and each row.
          const bool along_x = std::abs(x2 - x1) >= std::abs(y2 - y1);
          const int steps = along_x ? std::abs(x2 - x1) : std::abs(y2 - y1);
          int drawn = 0, previous = -1;
          for (int major = 0; major <= steps; ++major) {
            int found = -1;
            for (int minor = 0; minor < kSize; ++minor) {
              // Counts from the smaller coordinate, whichever end was given first: for x from 10
              // to 3 there are 7 steps and m runs from 3 to 10.
              const int m = along_x ? std::min(x1, x2) + major : std::min(y1, y2) + major;
              const bool set = along_x ? forward.plane.at(m, minor) : forward.plane.at(minor, m);
              if (!set) continue;
              ASSERT_EQ(found, -1) << "two pixels at step " << major;
              found = minor;
              ++drawn;
            }
            ASSERT_NE(found, -1) << "no pixel at step " << major;
            // The first step has no pixel before it to compare with, which the -1 marks.
            if (previous >= 0) {
              ASSERT_LE(std::abs(found - previous), 1) << "gap at step " << major;
            }
            previous = found;
          }
          ASSERT_EQ(drawn, steps + 1);
        }
}

// The clipped line must follow the slope of the whole one. Starting afresh from rounded crossing
// points with the clip could shift some pixels by one.
TEST(DrawLine, ClippedSlantedLineKeepsThePixelsOfTheWholeLine) {
  TestPlane whole(16, 10), clipped(16, 10);
  const Rect clip{3, 2, 11, 6};
  draw_line(whole.plane, whole.plane.bounds(), 0, 9, 15, 0, 4);
  draw_line(clipped.plane, clip, 0, 9, 15, 0, 4);
  // Looks at the whole plane, so it catches pixels written outside the clip as well as wrong ones
  // inside.
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 16; ++x)
      EXPECT_EQ(clipped.plane.at(x, y), clip.contains(x, y) ? whole.plane.at(x, y) : 0)
          << "at (" << x << "," << y << ")";
}

TEST(DrawLine, EndPointsFarOutsideTheScreenAreClippedNotWalked) {
  // Walking such a line pixel by pixel would take billions of steps; it must come back at once
  // with the crossing drawn.
  TestPlane t(8, 8);
  // The difference between these ends is 2^32 - 1, more than a 32-bit int holds, so the slope
  // needs wider arithmetic. The line is the diagonal x = y.
  draw_line(t.plane, t.plane.bounds(), INT_MIN, INT_MIN, INT_MAX, INT_MAX, 1);
  draw_line(t.plane, t.plane.bounds(), INT_MIN + 3, 4, INT_MAX, 4, 2);
  // Runs from the largest y to the smallest, so the ends are also in reverse order.
  draw_line(t.plane, t.plane.bounds(), 1, INT_MAX, 1, INT_MIN, 3);
  // Later lines cover earlier ones: the diagonal loses (4, 4) to the horizontal line and (1, 1) to
  // the vertical one, which also takes (1, 4).
  EXPECT_EQ(grid(t.plane, 0, 0, 8, 8), (Lines{
                                           "1 3 0 0 0 0 0 0",  //
                                           "0 3 0 0 0 0 0 0",  //
                                           "0 3 1 0 0 0 0 0",  //
                                           "0 3 0 1 0 0 0 0",  //
                                           "2 3 2 2 2 2 2 2",  //
                                           "0 3 0 0 0 1 0 0",  //
                                           "0 3 0 0 0 0 1 0",  //
                                           "0 3 0 0 0 0 0 1",
                                       }));
}

}  // namespace
}  // namespace vx::gfx
