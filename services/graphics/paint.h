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
//
// A run that painting left unchanged carries the fill on only on a background row: a row of
// zero bytes, and the first row (completed by zero bytes) of background, PAINT's fourth
// argument, which the editors leave empty. The caller checks background_allowed first.
void paint_tile(Plane& plane, const Rect& clip, int x, int y, std::span<const uint8_t> tile,
                TileLayout layout, uint8_t border, std::span<const uint8_t> background = {});

// Whether PAINT takes that background with that tile; BASIC refuses it with "Illegal function
// call" when three tile rows in a row equal the background's first row, the tile read from its
// first row on and repeated up to at least three rows (so a tile of one or two rows is refused
// when they all equal it). An empty background is no background and always allowed.
bool background_allowed(std::span<const uint8_t> tile, std::span<const uint8_t> background,
                        TileLayout layout);

}  // namespace vx::gfx
