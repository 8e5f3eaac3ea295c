// A slow, literal tile fill to hold the real one against: pixel by pixel, run by run, exactly as
// the rules of the fill read, with none of the real fill's shortcuts.
#pragma once

#include <cstdint>
#include <span>

#include "services/graphics/paint.h"
#include "services/graphics/plane.h"

namespace vx::gfx::testing {

// The tile's colour for the absolute screen pixel (x, y).
uint8_t tile_colour(std::span<const uint8_t> tile, TileLayout layout, int x, int y);

// background: PAINT's fourth argument, as paint_tile takes it.
void reference_paint(Plane& plane, const Rect& clip, int x, int y, std::span<const uint8_t> tile,
                     TileLayout layout, uint8_t border,
                     std::span<const uint8_t> background = {});

}  // namespace vx::gfx::testing
