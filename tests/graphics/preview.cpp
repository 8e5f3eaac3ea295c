#include "tests/graphics/preview.h"

#include "services/graphics/draw.h"

namespace vx::gfx::testing {

void open_viewport(Plane& plane, const Rect& viewport, uint8_t frame_colour) {
  fill_box(plane, viewport, viewport.left, viewport.top, viewport.right, viewport.bottom, 0);
  draw_box(plane, plane.bounds(), viewport.left - 1, viewport.top - 1, viewport.right + 1,
           viewport.bottom + 1, frame_colour);
}

}  // namespace vx::gfx::testing
