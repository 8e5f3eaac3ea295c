// The tile string from the pattern grid, and the preview that the tile fills.
#include "editor/pattern_tile.h"
#include "tile4/tile4.h"

namespace tile4 {

// A byte a grid row, the leftmost cell in the most significant bits: two bits a cell in mode 1,
// one in mode 2.
void Tile4::encode_tile() {
  tile = editor::encode_tile(pattern_grid, layout().tile_layout);
}

void Tile4::show_preview() {
  const CgaLayout& l = layout();
  // The frame's colour is also where the next Space goes on from.
  current_colour.stand_at(l.frame_colour);
  m_.set_viewport(l.preview_near_corner.x, l.preview_near_corner.y, l.preview_far_corner.x,
                  l.preview_far_corner.y, 0, l.frame_colour);
  // No border colour: the mode's foreground colour bounds the fill, and the viewport, just
  // cleared to 0, holds none of it, so the whole viewport takes the tile.
  m_.paint_tile(1, 1, tile);
  m_.reset_viewport();
}

}  // namespace tile4
