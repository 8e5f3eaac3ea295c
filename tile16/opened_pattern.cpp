// An opened pattern on the editor screen: each cell painted as its colour key paints it, and the
// preview as after Enter.
#include <cstddef>
#include <string>

#include "tile16/layout.h"
#include "tile16/pattern.h"
#include "tile16/tile16.h"

namespace tile16 {
namespace {

// The colour of the pixel in column c (1..8 from the left) of a row's four plane bytes: bit
// 8 - c of plane byte k is bit k of the colour.
int pixel_colour(const std::string& tile, size_t row_start, int c) {
  int colour = 0;
  for (size_t k = 0; k < 4; ++k)
    colour |= ((static_cast<unsigned char>(tile[row_start + k]) >> (8 - c)) & 1) << k;
  return colour;
}

}  // namespace

void Tile16::show_opened_pattern(const std::string& opened_tile) {
  const Layout& l = layout_for(screen_mode == 7 || screen_mode == 8 ? screen_mode : 9);
  for (int r = 1; r <= row_count; ++r) {
    for (int c = 1; c <= 8; ++c) {
      const int colour = pixel_colour(opened_tile, static_cast<size_t>(r - 1) * 4, c);
      for (const ColourKey& entry : kColourKeys)
        if (entry.colour == colour) apply_colour_key((r - 1) * 8 + c, std::string(entry.key));
      const auto [x, y] = cell_corner(l, r, c);
      m_.fill_box(x + 1, y + 1, l.colour_fill_w, l.colour_fill_h, colour, vx::Corner::offset);
    }
  }
  // As after Enter: the tile encoded from the grid, which gives back the file's bytes.
  encode_tile();
  show_preview();
  current_colour = 15;
}

}  // namespace tile16
