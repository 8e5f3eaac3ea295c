// The pattern grid's indexing and the colour keys that set its cells.
#include "tile16/pattern.h"
#include "tile16/tile16.h"

namespace tile16 {

// edit_column counts from the right edge of the grid: 7 is the leftmost cell.
int Tile16::cell_index(int edit_row, int edit_column) const {
  return edit_row * 8 - edit_column;
}

void Tile16::apply_colour_key(int index, const std::string& key) {
  const ColourKey* entry = find_colour_key(key);
  if (entry == nullptr) return;
  pattern_grid[static_cast<size_t>(index)] = entry->cell_code;
  current_colour = entry->colour;
}

}  // namespace tile16
