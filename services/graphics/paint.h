// The tile fill: fills the area around a point with a tile anchored to the screen.
#pragma once

#include <cstdint>
#include <span>

#include "services/graphics/plane.h"

namespace vx::gfx {

// How a tile string's bytes map to pixels in a mode.
enum class TileLayout {
  planes4,  // modes 7, 8, 9: four bit-plane bytes a row (values 1, 2, 4, 8), 8 pixels wide
  bits2,    // mode 1: one byte a row, four 2-bit pixels, leftmost in bits 7-6
  bits1,    // mode 2: one byte a row, eight 1-bit pixels, leftmost in bit 7
};

// Fills from (x, y), absolute pixels, within clip (the viewport). The tile has 1 to 255 bytes
// (the caller checks); its rows are bytes_per_row(layout) bytes, a short last row completed by
// zero bytes. Nothing is painted when (x, y) is outside clip or holds the border colour.
// Scanline based, no recursion; memory bounded by the plane's size.
void paint_tile(Plane& plane, const Rect& clip, int x, int y, std::span<const uint8_t> tile,
                TileLayout layout, uint8_t border);

int bytes_per_row(TileLayout layout);

}  // namespace vx::gfx
