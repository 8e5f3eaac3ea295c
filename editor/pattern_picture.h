// The pattern as a picture: the tile in the colours its mode shows, each PC pixel a block of
// image pixels, repeated across and down.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "editor/pattern_grid.h"

namespace editor {

struct PictureRequest {
  int mode = 9;
  int palette = 1;  // mode 1's palette
  int scale = 8;    // image pixels a PC pixel, across (and down without aspect)
  int tiles_across = 1, tiles_down = 1;
  // Each PC pixel as wide and high as the mode's 4:3 display shows it, in whole image pixels:
  // the shorter side `scale`, the longer one the nearest whole number.
  bool aspect = false;
};

struct Picture {
  int width_px = 0, height_px = 0;
  std::vector<uint8_t> rgb;  // 3 bytes a pixel, row after row
};

// The largest picture side made, so that a request cannot ask for gigabytes.
inline constexpr int kLargestPictureSide = 16384;

// The image pixels a PC pixel of the mode covers across and down.
struct PixelBlock {
  int across = 1, down = 1;
};
PixelBlock pixel_block(const PictureRequest& request);

// nullopt when a side would pass kLargestPictureSide.
std::optional<Picture> pattern_picture(const PatternGrid& grid, const PictureRequest& request);

}  // namespace editor
