// What the editors do before they paint a preview, over a bare plane: the viewport cleared to
// colour 0 and a frame drawn one pixel outside it, clipped to the screen.
#pragma once

#include <cstdint>

#include "services/graphics/plane.h"

namespace vx::gfx::testing {

void open_viewport(Plane& plane, const Rect& viewport, uint8_t frame_colour);

}  // namespace vx::gfx::testing
