// An opened pattern on the editor screen: each cell painted as Space paints it, and the preview
// as after Enter.
#include <string>

#include "tile4/tile4.h"

namespace tile4 {

void Tile4::show_opened_pattern(const std::string& opened_tile) {
  const CgaLayout& l = layout();
  const int bits = l.bits_per_cell;
  for (int r = 1; r <= row_count; ++r) {
    const int byte = static_cast<unsigned char>(opened_tile[static_cast<size_t>(r - 1)]);
    for (int k = 1; k <= l.cells_per_row; ++k) {
      // The leftmost cell holds the most significant bits of the row's byte.
      const int colour = (byte >> (8 - k * bits)) & ((1 << bits) - 1);
      pattern_grid[static_cast<size_t>(cell_index(r, l.cells_per_row - k))] = cell_code(l, colour);
      const auto [x, y] = cell_origin(l, r, k);
      m_.fill_box(x + l.repaint_near_corner.x, y + l.repaint_near_corner.y,
                  x + l.repaint_far_corner.x, y + l.repaint_far_corner.y, colour);
    }
  }
  // As after Enter: the tile encoded from the grid, which gives back the file's bytes.
  encode_tile();
  show_preview();
}

}  // namespace tile4
