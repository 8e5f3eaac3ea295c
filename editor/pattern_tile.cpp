#include "editor/pattern_tile.h"

namespace editor {

std::string encode_tile(const PatternGrid& grid, vx::gfx::TileLayout layout) {
  std::string tile;
  for (int row = 0; row < grid.rows(); ++row)
    vx::gfx::append_row(tile, grid.row_colours(row), layout);
  return tile;
}

PatternGrid decode_tile(std::string_view tile, vx::gfx::TileLayout layout) {
  const int columns = vx::gfx::pixels_per_row(layout);
  const int rows = static_cast<int>(vx::gfx::tile_rows(tile.size(), layout));
  PatternGrid grid(columns, rows);
  for (int row = 0; row < rows; ++row) {
    const vx::gfx::TileRow colours = vx::gfx::decode_row(tile, static_cast<size_t>(row), layout);
    for (int column = 0; column < columns; ++column)
      grid.set(column, row, colours[static_cast<size_t>(column)]);
  }
  return grid;
}

}  // namespace editor
