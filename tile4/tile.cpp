// The tile string from the pattern grid, and the preview that the tile fills.
#include "tile4/tile4.h"

namespace tile4 {
namespace {

// The value of four binary digits, the first the most significant: "0110" is 6.
int nibble_value(const std::string& digits) {
  int value = 0;
  for (char d : digits) value = value * 2 + (d == '1' ? 1 : 0);
  return value;
}

}  // namespace

void Tile4::encode_tile() {
  // A byte is a row's codes joined left to right, taken as two halves of four digits: two cells
  // a half in mode 1, four in mode 2.
  const int cells_per_half = 4 / layout().bits_per_cell;
  std::string bytes;
  size_t i = 1;
  auto next_half = [&] {
    std::string digits;
    for (int k = 0; k < cells_per_half; ++k) digits += pattern_grid[i++];
    return nibble_value(digits);
  };
  for (int r = 1; r <= row_count; ++r) {
    const int high = next_half();
    const int low = next_half();
    bytes += static_cast<char>(high * 16 + low);
  }
  tile = bytes;
}

void Tile4::show_preview() {
  const CgaLayout& l = layout();
  current_colour = l.frame_colour;
  m_.set_viewport(l.preview_near_corner.x, l.preview_near_corner.y, l.preview_far_corner.x,
                  l.preview_far_corner.y, 0, current_colour);
  // No border colour: the mode's foreground colour bounds the fill, and the viewport, just
  // cleared to 0, holds none of it, so the whole viewport takes the tile.
  m_.paint_tile(1, 1, tile);
  m_.reset_viewport();
}

}  // namespace tile4
