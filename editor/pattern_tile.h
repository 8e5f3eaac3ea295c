// A pattern grid as the tile string of a mode, and back: the mode's tile format
// (services/graphics/tile_format.h) applied row by row.
#pragma once

#include <string>
#include <string_view>

#include "editor/pattern_grid.h"
#include "services/graphics/tile_format.h"

namespace editor {

// The tile string of the grid: one row of the layout for each grid row, the grid's columns
// from the left (a grid of the layout's width, 8 or 4 in mode 1).
std::string encode_tile(const PatternGrid& grid, vx::gfx::TileLayout layout);

// The grid of a tile: the layout's width, one grid row for each tile row (a short last row is
// completed by zero bytes).
PatternGrid decode_tile(std::string_view tile, vx::gfx::TileLayout layout);

}  // namespace editor
