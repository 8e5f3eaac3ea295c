// The tile fill, case by case, with the expected pixels as small grids.
#include "services/graphics/paint.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "services/graphics/modes.h"
#include "tests/graphics/pixel_grid.h"
#include "tests/graphics/preview.h"

namespace vx::gfx {
namespace {

using testing::grid;
using testing::open_viewport;
using testing::TestPlane;
using Lines = std::vector<std::string>;
using Bytes = std::vector<uint8_t>;

constexpr uint8_t kWhite = 15;  // the default foreground of modes 7 to 9, the fill's border

// The four plane bytes of a row of 8 pixels of modes 7 to 9, from the colours left to right.
Bytes planes_row(const std::array<int, 8>& colours) {
  Bytes row(4, 0);
  for (int i = 0; i < 8; ++i)
    for (int plane = 0; plane < 4; ++plane)
      if (colours[i] & (1 << plane)) row[plane] |= static_cast<uint8_t>(0x80 >> i);
  return row;
}

Bytes planes_tile(const std::vector<std::array<int, 8>>& rows) {
  Bytes tile;
  for (const auto& row : rows) {
    const Bytes bytes = planes_row(row);
    tile.insert(tile.end(), bytes.begin(), bytes.end());
  }
  return tile;
}

// A plane drawn as a grid of hex digits, as grid() shows it.
void load(TestPlane& t, const Lines& lines) {
  for (int y = 0; y < static_cast<int>(lines.size()); ++y)
    for (int x = 0; x < t.plane.width; ++x) {
      const char c = lines[y].at(2 * x);
      t.plane.at(x, y) = static_cast<uint8_t>(c <= '9' ? c - '0' : c - 'a' + 10);
    }
}

TEST(PaintTile, Mode7PreviewShowsTilePixel4InItsLeftColumnAndRow24ModRInItsTopLine) {
  // Five rows (24 mod 5 = 4); row k holds the colours k + 1 .. k + 8, so each pixel tells which
  // row and which pixel of the row it shows.
  std::vector<std::array<int, 8>> rows;
  for (int k = 0; k < 5; ++k)
    rows.push_back({k + 1, k + 2, k + 3, k + 4, k + 5, k + 6, k + 7, k + 8});
  const Bytes tile = planes_tile(rows);
  const ModeInfo& mode7 = *find_mode(7);
  TestPlane t(mode7.width_px, mode7.height_px);
  const Rect view{180, 24, 300, 120};
  open_viewport(t.plane, view, 2);
  paint_tile(t.plane, view, 181, 25, tile, mode7.tile_layout, kWhite);

  EXPECT_EQ(grid(t.plane, 178, 23, 11, 4), (Lines{
                                               "0 2 2 2 2 2 2 2 2 2 2",  // the frame
                                               "0 2 9 a b c 5 6 7 8 9",  // y = 24: row 4
                                               "0 2 5 6 7 8 1 2 3 4 5",  // row 0
                                               "0 2 6 7 8 9 2 3 4 5 6",  // row 1
                                           }));
  EXPECT_EQ(grid(t.plane, 296, 119, 7, 3), (Lines{
                                               "5 6 7 8 9 2 0",  // y = 119: row 4
                                               "1 2 3 4 5 2 0",  // y = 120: row 0
                                               "2 2 2 2 2 2 0",  // the frame
                                           }));
}

// A small viewport with its frame, painted from its point (1, 1) as the editors do; in the
// expected picture 'b' stands for the frame colour and 'c' for the colour the tile gives.
struct SolidCase {
  const char* name;
  TileLayout layout;
  Bytes tile;
  uint8_t frame, border, colour;
};

TEST(PaintTile, TilesOfAllOnesFillWithTheTopColourEvenWhenItIsTheBorder) {
  const SolidCase cases[] = {
      {"mode 1, one byte 255", TileLayout::bits2, {255}, 2, 3, 3},
      {"mode 2, one byte 255", TileLayout::bits1, {255}, 1, 1, 1},
      {"modes 7-9, four bytes 255", TileLayout::planes4, {255, 255, 255, 255}, 2, kWhite, 15},
  };
  const Lines picture = {
      "0 0 0 0 0 0 0 0 0 0 0 0",  //
      "0 b b b b b b b b b b 0",  //
      "0 b c c c c c c c c b 0",  //
      "0 b c c c c c c c c b 0",  //
      "0 b c c c c c c c c b 0",  //
      "0 b c c c c c c c c b 0",  //
      "0 b b b b b b b b b b 0",  //
      "0 0 0 0 0 0 0 0 0 0 0 0",
  };
  for (const SolidCase& c : cases) {
    TestPlane t(12, 8);
    const Rect view{2, 2, 9, 5};
    open_viewport(t.plane, view, c.frame);
    paint_tile(t.plane, view, 3, 3, c.tile, c.layout, c.border);
    Lines expected = picture;
    for (std::string& line : expected)
      for (char& ch : line)
        if (ch == 'b' || ch == 'c') ch = "0123456789abcdef"[ch == 'b' ? c.frame : c.colour];
    EXPECT_EQ(grid(t.plane, 0, 0, 12, 8), expected) << c.name;
  }
}

TEST(PaintTile, RowsOfZeroBytesLeaveColourZeroAndTheFillGoesOnPastThem) {
  // Row 0 blue, rows 1 and 2 zero bytes. The start line (y = 2) is a zero row, and so is the
  // line after the next: lines that were 0 and stay 0 must still carry the fill on.
  const Bytes tile = {255, 0, 0, 0, /**/ 0, 0, 0, 0, /**/ 0, 0, 0, 0};
  TestPlane t(6, 9, 7);
  const Rect view{1, 1, 4, 7};
  open_viewport(t.plane, view, 2);
  paint_tile(t.plane, view, 2, 2, tile, TileLayout::planes4, kWhite);
  EXPECT_EQ(grid(t.plane, 0, 0, 6, 9), (Lines{
                                           "2 2 2 2 2 2",  //
                                           "2 0 0 0 0 2",  // y = 1: row 1
                                           "2 0 0 0 0 2",  // y = 2: row 2, the start
                                           "2 1 1 1 1 2",  // y = 3: row 0
                                           "2 0 0 0 0 2",  //
                                           "2 0 0 0 0 2",  //
                                           "2 1 1 1 1 2",  //
                                           "2 0 0 0 0 2",  //
                                           "2 2 2 2 2 2",
                                       }));
}

TEST(PaintTile, TileOfOnlyZeroBytesClearsTheAreaAndEnds) {
  // Every line is a zero row, so every run carries on, changed or not: only the record of what
  // has been painted ends the fill.
  TestPlane t(6, 5);
  load(t, {
              "0 0 0 0 0 0",  //
              "0 3 0 f 0 0",  //
              "0 0 0 f 0 0",  //
              "f f f f 0 9",  //
              "0 0 0 0 0 0",
          });
  paint_tile(t.plane, t.plane.bounds(), 0, 0, Bytes{0, 0, 0, 0, 0, 0, 0, 0}, TileLayout::planes4,
             kWhite);
  EXPECT_EQ(grid(t.plane, 0, 0, 6, 5), (Lines{
                                           "0 0 0 0 0 0",  //
                                           "0 0 0 f 0 0",  //
                                           "0 0 0 f 0 0",  //
                                           "f f f f 0 0",  //
                                           "0 0 0 0 0 0",
                                       }));
}

TEST(PaintTile, SeventeenByteTileHasFiveRowsTheLastCompletedByZeroBytes) {
  const Bytes tile = {255, 0,   0,   0,  // 1
                      0,   255, 0,   0,  // 2
                      255, 255, 0,   0,  // 3
                      0,   0,   255, 0,  // 4
                      0xF0};             // 1 1 1 1 0 0 0 0
  TestPlane t(10, 11);
  paint_tile(t.plane, t.plane.bounds(), 0, 0, tile, TileLayout::planes4, kWhite);
  EXPECT_EQ(grid(t.plane, 0, 0, 10, 11), (Lines{
                                             "1 1 1 1 1 1 1 1 1 1",  //
                                             "2 2 2 2 2 2 2 2 2 2",  //
                                             "3 3 3 3 3 3 3 3 3 3",  //
                                             "4 4 4 4 4 4 4 4 4 4",  //
                                             "1 1 1 1 0 0 0 0 1 1",  //
                                             "1 1 1 1 1 1 1 1 1 1",  //
                                             "2 2 2 2 2 2 2 2 2 2",  //
                                             "3 3 3 3 3 3 3 3 3 3",  //
                                             "4 4 4 4 4 4 4 4 4 4",  //
                                             "1 1 1 1 0 0 0 0 1 1",  //
                                             "1 1 1 1 1 1 1 1 1 1",
                                         }));
}

TEST(PaintTile, Mode1And2TilesAnchorToTheScreenInTheirOwnPixelWidths) {
  // Mode 1: bytes 0 1 2 3 and 3 2 1 0, four pixels wide; mode 2: 1 0 1 0 1 1 0 0, eight wide.
  TestPlane cga4(9, 3);
  paint_tile(cga4.plane, {1, 0, 8, 2}, 1, 0, Bytes{0b00011011, 0b11100100}, TileLayout::bits2, 9);
  EXPECT_EQ(grid(cga4.plane, 0, 0, 9, 3), (Lines{
                                              "0 1 2 3 0 1 2 3 0",  //
                                              "0 2 1 0 3 2 1 0 3",  //
                                              "0 1 2 3 0 1 2 3 0",
                                          }));
  TestPlane cga2(11, 1);
  paint_tile(cga2.plane, {2, 0, 10, 0}, 5, 0, Bytes{0b10101100}, TileLayout::bits1, 9);
  EXPECT_EQ(grid(cga2.plane, 0, 0, 11, 1), (Lines{"0 0 1 0 1 1 0 0 1 0 1"}));
}

TEST(PaintTile, NothingIsPaintedFromTheBorderColourOrOutsideTheClip) {
  struct Point {
    const char* name;
    int x, y;
  };
  const Point points[] = {
      {"on a border pixel", 2, 1}, {"left of the clip", 0, 2}, {"above the clip", 3, 0},
      {"right of the clip", 5, 2}, {"below the clip", 2, 4},   {"far outside", -40, 900},
  };
  const Lines before = {
      "0 0 0 0 0 0",  //
      "0 0 f 0 0 0",  //
      "0 0 0 0 0 0",  //
      "0 0 0 0 0 0",  //
      "0 0 0 0 0 0",
  };
  for (const Point& p : points) {
    TestPlane t(6, 5);
    load(t, before);
    paint_tile(t.plane, {1, 1, 4, 3}, p.x, p.y, Bytes{255, 255, 0, 0}, TileLayout::planes4, kWhite);
    EXPECT_EQ(grid(t.plane, 0, 0, 6, 5), before) << p.name;
  }
}

TEST(PaintTile, RunsStopAtTheClipEvenWhereTheAreaGoesOnOutsideIt) {
  // Inside the clip (rows 0 to 2) the wall at x = 3 parts the two halves; below the clip they
  // join. The right half must stay as it was.
  TestPlane t(7, 5);
  load(t, {
              "0 0 0 f 0 0 0",  //
              "0 0 0 f 0 0 0",  //
              "0 0 0 f 0 0 0",  //
              "0 0 0 0 0 0 0",  //
              "0 0 0 0 0 0 0",
          });
  paint_tile(t.plane, {0, 0, 6, 2}, 0, 0, Bytes{0, 0, 255, 0}, TileLayout::planes4, kWhite);
  EXPECT_EQ(grid(t.plane, 0, 0, 7, 5), (Lines{
                                           "4 4 4 f 0 0 0",  //
                                           "4 4 4 f 0 0 0",  //
                                           "4 4 4 f 0 0 0",  //
                                           "0 0 0 0 0 0 0",  //
                                           "0 0 0 0 0 0 0",
                                       }));
}

// A run on which painting changed nothing carries the fill no further; the tile here is solid
// red (4), so a line already all red is such a run. The start run carries regardless.
struct CutOffCase {
  const char* name;
  int x, y;
  Lines before, after;
};

TEST(PaintTile, RunsThatPaintingLeavesUnchangedCarryTheFillNoFurther) {
  const CutOffCase cases[] = {
      {"a full red line cuts the fill off",
       1,
       0,
       {"0 0 0 0 0 0", "0 0 0 0 0 0", "4 4 4 4 4 4", "0 0 0 0 0 0", "0 0 0 0 0 0"},
       {"4 4 4 4 4 4", "4 4 4 4 4 4", "4 4 4 4 4 4", "0 0 0 0 0 0", "0 0 0 0 0 0"}},
      {"one pixel that changes lets it through",
       1,
       0,
       {"0 0 0 0 0 0", "0 0 0 0 0 0", "4 4 4 4 4 0", "0 0 0 0 0 0", "0 0 0 0 0 0"},
       {"4 4 4 4 4 4", "4 4 4 4 4 4", "4 4 4 4 4 4", "4 4 4 4 4 4", "4 4 4 4 4 4"}},
      {"the second of two red lines still cuts it off",
       1,
       0,
       {"0 0 0 0 0 0", "4 4 4 4 4 0", "4 4 4 4 4 4", "0 0 0 0 0 0", "0 0 0 0 0 0"},
       {"4 4 4 4 4 4", "4 4 4 4 4 4", "4 4 4 4 4 4", "0 0 0 0 0 0", "0 0 0 0 0 0"}},
      {"the start run carries both ways though it changes nothing",
       2,
       2,
       {"0 0 0 0 0 0", "0 0 0 0 0 0", "4 4 4 4 4 4", "0 0 0 0 0 0", "0 0 0 0 0 0"},
       {"4 4 4 4 4 4", "4 4 4 4 4 4", "4 4 4 4 4 4", "4 4 4 4 4 4", "4 4 4 4 4 4"}},
      {"the fill goes round an unchanged run by another run",
       0,
       0,
       {"0 0 0 0 0 0", "0 0 0 0 0 0", "4 4 4 f 0 0", "0 0 0 0 0 0", "0 0 0 0 0 0"},
       {"4 4 4 4 4 4", "4 4 4 4 4 4", "4 4 4 f 4 4", "4 4 4 4 4 4", "4 4 4 4 4 4"}},
      {"a part cut off by an unchanged run stays",
       0,
       0,
       {"0 0 0 f 0 0", "0 0 0 f 0 0", "4 4 4 f 0 0", "0 0 0 0 0 0", "0 0 0 0 0 0"},
       {"4 4 4 f 0 0", "4 4 4 f 0 0", "4 4 4 f 0 0", "0 0 0 0 0 0", "0 0 0 0 0 0"}},
  };
  for (const CutOffCase& c : cases) {
    TestPlane t(6, 5);
    load(t, c.before);
    paint_tile(t.plane, t.plane.bounds(), c.x, c.y, Bytes{0, 0, 255, 0}, TileLayout::planes4,
               kWhite);
    EXPECT_EQ(grid(t.plane, 0, 0, 6, 5), c.after) << c.name;
  }
}

TEST(PaintTile, ZeroRowCarriesTheFillOnThoughItChangedNothing) {
  // Red and zero rows in turn; the zero line (odd y) was 0 already. Were it cut off like the red
  // line of the case above, the fill would end at y = 1.
  TestPlane t(4, 5);
  paint_tile(t.plane, t.plane.bounds(), 0, 0, Bytes{0, 0, 255, 0, 0, 0, 0, 0}, TileLayout::planes4,
             kWhite);
  EXPECT_EQ(grid(t.plane, 0, 0, 4, 5),
            (Lines{"4 4 4 4", "0 0 0 0", "4 4 4 4", "0 0 0 0", "4 4 4 4"}));
}

}  // namespace
}  // namespace vx::gfx
