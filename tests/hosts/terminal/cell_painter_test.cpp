// What the painter writes to bring the terminal up to date: only the changed cells, with cursor
// moves and colour changes only where needed.
#include "services/hosts/terminal/cell_painter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace vx::term {
namespace {

constexpr Rgb kGrey = kStandardColours[7];
constexpr Rgb kBlack = kStandardColours[0];
constexpr Rgb kYellow = kStandardColours[14];
constexpr Rgb kBlue = kStandardColours[1];
constexpr Rgb kCyan = kStandardColours[3];

CellGrid blank_grid(int columns, int rows) {
  return CellGrid{columns, rows, std::vector<ScreenCell>(static_cast<size_t>(columns) * rows)};
}

void put(CellGrid& grid, int row, int column, const std::u32string& text, Rgb fg = kGrey,
         Rgb bg = kBlack, bool blink = false) {
  for (char32_t ch : text)
    grid.cells[(row - 1) * grid.columns + column++ - 1] = ScreenCell{ch, fg, bg, blink};
}

std::string paint(CellPainter& painter, const CellGrid& grid) {
  std::string out;
  painter.paint(grid, 80, out);
  return out;
}

TEST(CellPainter, FirstPaintSetsTheColoursOnceAndWritesEveryCell) {
  CellPainter painter(ColourDepth::sixteen);
  CellGrid grid = blank_grid(80, 25);
  put(grid, 1, 1, U"Hi");
  const std::string out = paint(painter, grid);
  const std::string start = "\033[1H\033[0;37;40mHi";
  EXPECT_EQ(out.substr(0, start.size()), start);
  // Then only moves to the start of each row: no colour changes.
  EXPECT_EQ(out.find("m", start.size()), std::string::npos);
  EXPECT_EQ(out.size(),
            start.size() - 2 + 80 * 25 + 8 * strlen("\033[2H") + 16 * strlen("\033[10H"));
}

TEST(CellPainter, AnUnchangedScreenWritesNothing) {
  CellPainter painter(ColourDepth::sixteen);
  CellGrid grid = blank_grid(80, 25);
  put(grid, 3, 5, U"Text", kYellow);
  paint(painter, grid);
  EXPECT_EQ(paint(painter, grid), "");
}

TEST(CellPainter, OneChangedCellCostsAMoveAndTheCharacter) {
  CellPainter painter(ColourDepth::sixteen);
  CellGrid grid = blank_grid(80, 25);
  put(grid, 3, 1, U"Enter pattern size (1 - 16 rows):", kYellow);
  paint(painter, grid);
  put(grid, 3, 36, U"3", kCyan);
  EXPECT_EQ(paint(painter, grid), "\033[3;36H\033[36m3");
  put(grid, 3, 37, U"5", kCyan);  // right where the cursor stands: no move, same colours
  EXPECT_EQ(paint(painter, grid), "5");
}

TEST(CellPainter, ShortGapsAreRewrittenAndLongOnesSkipped) {
  CellPainter painter(ColourDepth::sixteen);
  CellGrid grid = blank_grid(80, 25);
  paint(painter, grid);
  put(grid, 10, 1, U"a");
  put(grid, 10, 3, U"b");   // one unchanged blank between: rewriting it is cheaper
  put(grid, 10, 40, U"c");  // far away: a move forward
  EXPECT_EQ(paint(painter, grid), "\033[10Ha b\033[36Cc");
}

TEST(CellPainter, BlanksKeepTheForegroundAndBlinkIsSgr5) {
  CellPainter painter(ColourDepth::sixteen);
  CellGrid grid = blank_grid(80, 1);
  paint(painter, grid);
  put(grid, 1, 1, U"x", kYellow);
  put(grid, 1, 2, U"  ", kGrey);  // blanks on black: any foreground shows them
  put(grid, 1, 4, U"y", kYellow, kBlue, true);
  EXPECT_EQ(paint(painter, grid), "\033[1H\033[93mx  \033[5;44my");
  put(grid, 1, 4, U"y", kYellow, kBlue, false);
  EXPECT_EQ(paint(painter, grid), "\033[1;4H\033[25my");
}

TEST(CellPainter, TruecolorWritesTheExactColours) {
  CellPainter painter(ColourDepth::truecolor);
  CellGrid grid = blank_grid(80, 1);
  paint(painter, grid);
  put(grid, 1, 1, U"\u2591", kStandardColours[6], kCyan);
  EXPECT_EQ(paint(painter, grid), "\033[1H\033[38;2;170;85;0;48;2;0;170;170m\u2591");
}

TEST(CellPainter, TheLastColumnIsLeftByAnExplicitMove) {
  // Writing the last column leaves the cursor waiting to wrap; the next cell is reached by a
  // move, never by the wrap, which would scroll at the bottom.
  CellPainter painter(ColourDepth::sixteen);
  CellGrid grid = blank_grid(80, 25);
  paint(painter, grid);
  put(grid, 24, 80, U"x");
  put(grid, 25, 1, U"y");
  EXPECT_EQ(paint(painter, grid), "\033[24;80Hx\033[25Hy");
}

TEST(CellPainter, ForgettingTheCellsRepaintsThemAll) {
  CellPainter painter(ColourDepth::sixteen);
  CellGrid grid = blank_grid(4, 2);
  put(grid, 1, 1, U"ab");
  paint(painter, grid);
  painter.forget_cells();
  painter.forget_pen_and_cursor();
  EXPECT_EQ(paint(painter, grid), "\033[1H\033[0;37;40mab  \033[2H    ");
}

TEST(CellPainter, AGridLowerDownStartsAtItsRow) {
  CellPainter painter(ColourDepth::sixteen);
  CellGrid grid = blank_grid(3, 1);
  put(grid, 1, 1, U"abc");
  std::string out;
  painter.paint(grid, 80, out, 25);
  EXPECT_EQ(out, "\033[25H\033[0;37;40mabc");
}

TEST(NearestStandardColour, FindsTheStandardColoursAndTheirNeighbours) {
  for (int i = 0; i < 16; ++i) EXPECT_EQ(nearest_standard_colour(kStandardColours[i]), i);
  EXPECT_EQ(nearest_standard_colour(Rgb{0xA0, 0xA8, 0xB0}), 7);
  EXPECT_EQ(nearest_standard_colour(Rgb{0x10, 0x00, 0x00}), 0);
}

}  // namespace
}  // namespace vx::term
