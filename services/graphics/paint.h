// The tile fill: fills the area around a point with a tile anchored to the screen.
#pragma once

#include <cstdint>
#include <span>

#include "services/graphics/plane.h"
#include "services/graphics/tile_format.h"

namespace vx::gfx {

// Fills from (x, y), absolute pixels, within clip (the viewport). The tile has 1 to 255 bytes
// (the caller checks); its rows are bytes_per_row(layout) bytes, a short last row completed by
// zero bytes. Nothing is painted when (x, y) is outside clip or holds the border colour.
// Scanline based, no recursion; memory bounded by the plane's size.
void paint_tile(Plane& plane, const Rect& clip, int x, int y, std::span<const uint8_t> tile,
                TileLayout layout, uint8_t border);

}  // namespace vx::gfx
