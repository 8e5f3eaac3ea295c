// An opened pattern on the editor screen: the grid of the file's tile, each cell painted as Space
// paints it, and the preview as after Enter.
#include <string>

#include "editor/pattern_tile.h"
#include "tile4/tile4.h"

namespace tile4 {

void Tile4::show_opened_pattern(const std::string& opened_tile) {
  pattern_grid = editor::decode_tile(opened_tile, layout().tile_layout);
  for (int row = 0; row < pattern_grid.rows(); ++row)
    for (int column = 0; column < pattern_grid.columns(); ++column) draw_cell({column, row});
  // As after Enter: the tile encoded from the grid, which gives back the file's bytes.
  encode_tile();
  show_preview();
}

}  // namespace tile4
