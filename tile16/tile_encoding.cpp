// The tile string of the pattern, and its preview.
#include "editor/pattern_tile.h"
#include "tile16/layout.h"
#include "tile16/pattern.h"
#include "tile16/tile16.h"

namespace tile16 {

// Each pattern row gives four plane bytes: blue, green, red, intensity, the leftmost cell in
// bit 7 of each.
void Tile16::encode_tile() {
  tile = editor::encode_tile(pattern_grid, kTileLayout);
}

// The viewport is cleared and repainted from one pixel inside its corner, so it shows only the
// current tile. The border of the fill is the text colour, 15, which the cleared viewport does
// not hold, so the tile covers all of it whatever its colours.
void Tile16::show_preview() {
  const Layout& l = layout_for(screen_mode);
  m_.set_viewport(l.preview_left, l.preview_top, l.preview_right, l.preview_bottom, 0, 2);
  m_.paint_tile(1, 1, tile);
  m_.reset_viewport();
}

}  // namespace tile16
