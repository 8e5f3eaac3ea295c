// Lines and boxes over a pixel plane, clipped to a rectangle. Coordinates are absolute pixels;
// corners may come in any order; the clip rectangle lies within the plane.
#pragma once

#include <cstdint>

#include "services/graphics/plane.h"

namespace vx::gfx {

// A straight line, both end points included.
void draw_line(Plane& plane, const Rect& clip, int x1, int y1, int x2, int y2, uint8_t colour);
// The four one-pixel edges of the rectangle with opposite corners (x1, y1), (x2, y2).
void draw_box(Plane& plane, const Rect& clip, int x1, int y1, int x2, int y2, uint8_t colour);
// Every pixel of that rectangle, edges included.
void fill_box(Plane& plane, const Rect& clip, int x1, int y1, int x2, int y2, uint8_t colour);

}  // namespace vx::gfx
