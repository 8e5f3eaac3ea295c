// The screen modes that the services present: a VGA with a colour display.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "services/graphics/tile_format.h"

namespace vx::gfx {

struct ModeInfo {
  int mode = 0;
  bool available = false;  // on the VGA with a colour display that the services present
  int width_px = 0, height_px = 0;
  int columns = 80, rows = 25;
  int cell_height = 8;
  int colours = 16;  // pixel values 0 .. colours - 1
  int default_foreground = 15;
  TileLayout tile_layout = TileLayout::planes4;
};

inline constexpr std::array<ModeInfo, 7> kModes = {{
    {0, true, 0, 0, 80, 25, 16, 16, 7, TileLayout::planes4},
    {1, true, 320, 200, 40, 25, 8, 4, 3, TileLayout::bits2},
    {2, true, 640, 200, 80, 25, 8, 2, 1, TileLayout::bits1},
    {7, true, 320, 200, 40, 25, 8, 16, 15, TileLayout::planes4},
    {8, true, 640, 200, 80, 25, 8, 16, 15, TileLayout::planes4},
    {9, true, 640, 350, 80, 25, 14, 16, 15, TileLayout::planes4},
    // Mode 10 needs a monochrome display, which the services do not present.
    {10, false, 640, 350, 80, 25, 14, 4, 3, TileLayout::planes4},
}};

constexpr const ModeInfo* find_mode(int mode) {
  for (const ModeInfo& m : kModes)
    if (m.mode == mode) return &m;
  return nullptr;
}

// The pixel value that a drawing colour (0 to 255) gives in a graphics mode: mode 1 draws any
// colour above 3 as 3, mode 2 any colour but 0 as 1, the others the low four bits.
constexpr uint8_t pixel_value(int mode, int colour) {
  switch (mode) {
    case 1:
      return static_cast<uint8_t>(colour < 3 ? colour : 3);
    case 2:
      return colour != 0 ? 1 : 0;
    default:
      return static_cast<uint8_t>(colour & 15);
  }
}

}  // namespace vx::gfx
