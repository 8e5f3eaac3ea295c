// The tile string of the pattern, and its preview.
#include <array>
#include <string>

#include "tile16/layout.h"
#include "tile16/tile16.h"

namespace tile16 {

// Each pattern row gives four plane bytes: blue, green, red, intensity. A cell code holds the
// colour's bits from intensity down to blue, and the leftmost cell is bit 7 of each byte.
void Tile16::encode_tile() {
  tile.clear();
  for (int r = 1; r <= row_count; ++r) {
    std::array<std::string, 4> planes;
    for (int c = 1; c <= 8; ++c) {
      const std::string& code = pattern_grid[static_cast<size_t>((r - 1) * 8 + c)];
      for (size_t plane = 0; plane < 4; ++plane) planes[plane] += code[3 - plane];
    }
    // Each plane string read as an eight-digit binary number.
    for (const std::string& bits : planes) tile += static_cast<char>(std::stoi(bits, nullptr, 2));
  }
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
