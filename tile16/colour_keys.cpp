// The pattern grid's cells under the cursor, the colour keys that set them, and a cell as the
// editor screen shows it.
#include "tile16/layout.h"
#include "tile16/pattern.h"
#include "tile16/tile16.h"

namespace tile16 {

editor::Cell Tile16::cell_index(int edit_row, int edit_column) const {
  return {7 - edit_column, edit_row - 1};
}

void Tile16::apply_colour_key(editor::Cell cell, const std::string& key) {
  if (const ColourKey* entry = find_colour_key(key)) pattern_grid.set(cell, entry->colour);
}

void Tile16::draw_cell(editor::Cell cell) {
  const Layout& l = layout_for(screen_mode);
  const auto [x, y] = cell_corner(l, cell.row + 1, cell.column + 1);
  m_.fill_box(x + 1, y + 1, l.colour_fill_w, l.colour_fill_h, pattern_grid.at(cell),
              vx::Corner::offset);
}

}  // namespace tile16
