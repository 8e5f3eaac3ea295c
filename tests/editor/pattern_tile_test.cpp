// The pattern grid as a tile string of each mode and back.
#include "editor/pattern_tile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vx::gfx::TileLayout;

struct GridCase {
  const char* what;
  TileLayout layout;
  std::vector<std::vector<int>> rows;  // colours, row after row
  std::string tile;
};

editor::PatternGrid grid_of(const std::vector<std::vector<int>>& rows) {
  editor::PatternGrid grid(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c)
      grid.set(static_cast<int>(c), static_cast<int>(r), rows[r][c]);
  return grid;
}

TEST(PatternTile, GridsGiveTheirTilesAndBack) {
  const std::vector<GridCase> cases = {
      {"TILE16, two rows",
       TileLayout::planes4,
       {{15, 0, 0, 0, 0, 0, 0, 1}, {7, 7, 7, 7, 8, 8, 8, 8}},
       std::string("\x81\x80\x80\x80\xF0\xF0\xF0\x0F", 8)},
      {"TILE4 mode 1, three rows",
       TileLayout::bits2,
       {{0, 1, 2, 3}, {3, 3, 3, 3}, {0, 0, 0, 0}},
       std::string("\x1B\xFF\x00", 3)},
      {"TILE4 mode 2, one row", TileLayout::bits1, {{1, 1, 0, 0, 1, 0, 1, 0}}, "\xCA"},
  };
  for (const GridCase& c : cases) {
    SCOPED_TRACE(c.what);
    const editor::PatternGrid grid = grid_of(c.rows);
    EXPECT_EQ(editor::encode_tile(grid, c.layout), c.tile);
    EXPECT_EQ(editor::decode_tile(c.tile, c.layout), grid);
  }
}

TEST(PatternTile, RowColoursAreTheGridsRow) {
  editor::PatternGrid grid(4, 2, 3);
  grid.set({1, 1}, 2);
  const std::span<const uint8_t> row = grid.row_colours(1);
  EXPECT_EQ(std::vector<uint8_t>(row.begin(), row.end()), (std::vector<uint8_t>{3, 2, 3, 3}));
  EXPECT_EQ(grid.at(editor::Cell{1, 1}), 2);
}

}  // namespace
