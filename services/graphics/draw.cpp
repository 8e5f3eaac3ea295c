#include "services/graphics/draw.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace vx::gfx {
namespace {

// The area that drawing may touch: the clip rectangle, kept inside the plane even when a caller
// passes a larger one, so a bad rectangle can never write outside the buffer.
Rect drawable(const Plane& plane, const Rect& clip) {
  return {std::max(clip.left, 0), std::max(clip.top, 0), std::min(clip.right, plane.width - 1),
          std::min(clip.bottom, plane.height - 1)};
}

// A horizontal run from x1 to x2 (x1 <= x2) on line y, as one memset.
void horizontal(Plane& plane, const Rect& area, int x1, int x2, int y, uint8_t colour) {
  if (y < area.top || y > area.bottom) return;
  x1 = std::max(x1, area.left);
  x2 = std::min(x2, area.right);
  if (x1 > x2) return;
  std::memset(&plane.at(x1, y), colour, static_cast<size_t>(x2 - x1 + 1));
}

// A vertical run from y1 to y2 (y1 <= y2) in column x.
void vertical(Plane& plane, const Rect& area, int x, int y1, int y2, uint8_t colour) {
  if (x < area.left || x > area.right) return;
  y1 = std::max(y1, area.top);
  y2 = std::min(y2, area.bottom);
  for (int y = y1; y <= y2; ++y) plane.at(x, y) = colour;
}

// The minor coordinate of a slanted line at step `step` along its major axis: the exact value
// rounded half up, which is what Bresenham's error term yields. The arithmetic is 128-bit so that
// any pair of int end points works, however far outside the screen.
__extension__ typedef __int128 Wide;
int64_t minor_at(int64_t step, int64_t major_length, int64_t minor_length) {
  const Wide scaled = Wide{2} * step * minor_length + major_length;
  return static_cast<int64_t>(scaled / (Wide{2} * major_length));
}

// A line whose major axis is x (|dx| >= |dy| > 0). Only the columns inside the area are walked,
// so the work is bounded by the plane's width whatever the end points.
void slanted_along_x(Plane& plane, const Rect& area, int x1, int y1, int x2, int y2,
                     uint8_t colour) {
  if (x1 > x2) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const int64_t dx = int64_t{x2} - x1;
  const int64_t dy = int64_t{y2} - y1;
  const int64_t step_y = dy < 0 ? -1 : 1;
  const int first = std::max(x1, area.left);
  const int last = std::min(x2, area.right);
  for (int x = first; x <= last; ++x) {
    const int64_t y = y1 + step_y * minor_at(int64_t{x} - x1, dx, dy * step_y);
    if (y >= area.top && y <= area.bottom) plane.at(x, static_cast<int>(y)) = colour;
  }
}

void slanted_along_y(Plane& plane, const Rect& area, int x1, int y1, int x2, int y2,
                     uint8_t colour) {
  if (y1 > y2) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const int64_t dx = int64_t{x2} - x1;
  const int64_t dy = int64_t{y2} - y1;
  const int64_t step_x = dx < 0 ? -1 : 1;
  const int first = std::max(y1, area.top);
  const int last = std::min(y2, area.bottom);
  for (int y = first; y <= last; ++y) {
    const int64_t x = x1 + step_x * minor_at(int64_t{y} - y1, dy, dx * step_x);
    if (x >= area.left && x <= area.right) plane.at(static_cast<int>(x), y) = colour;
  }
}

}  // namespace

void draw_line(Plane& plane, const Rect& clip, int x1, int y1, int x2, int y2, uint8_t colour) {
  const Rect area = drawable(plane, clip);
  if (y1 == y2) {
    horizontal(plane, area, std::min(x1, x2), std::max(x1, x2), y1, colour);
  } else if (x1 == x2) {
    vertical(plane, area, x1, std::min(y1, y2), std::max(y1, y2), colour);
  } else if (std::abs(int64_t{x2} - x1) >= std::abs(int64_t{y2} - y1)) {
    slanted_along_x(plane, area, x1, y1, x2, y2, colour);
  } else {
    slanted_along_y(plane, area, x1, y1, x2, y2, colour);
  }
}

void draw_box(Plane& plane, const Rect& clip, int x1, int y1, int x2, int y2, uint8_t colour) {
  const Rect area = drawable(plane, clip);
  const int left = std::min(x1, x2), right = std::max(x1, x2);
  const int top = std::min(y1, y2), bottom = std::max(y1, y2);
  horizontal(plane, area, left, right, top, colour);
  horizontal(plane, area, left, right, bottom, colour);
  vertical(plane, area, left, top, bottom, colour);
  vertical(plane, area, right, top, bottom, colour);
}

void fill_box(Plane& plane, const Rect& clip, int x1, int y1, int x2, int y2, uint8_t colour) {
  const Rect area = drawable(plane, clip);
  const int left = std::min(x1, x2), right = std::max(x1, x2);
  const int top = std::max(std::min(y1, y2), area.top);
  const int bottom = std::min(std::max(y1, y2), area.bottom);
  for (int y = top; y <= bottom; ++y) horizontal(plane, area, left, right, y, colour);
}

}  // namespace vx::gfx
