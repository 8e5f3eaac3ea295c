// Where the mouse points in the window, as a pixel of the frame: the picture of the frame's
// image stands at a place in the window with black bars around it, and picture pixel p shows
// image pixel p * image size / picture size (scaling.h), so the pixel under the pointer is that
// product taken back, rounded down. A pointer over the bars (or outside the window while a
// button is held) gives a pixel beyond the frame, which nothing on the screen is taken for.
#pragma once

#include "services/hosts/window/picture.h"

namespace vx::window {

struct FramePixel {
  int x = 0;
  int y = 0;
  friend bool operator==(const FramePixel&, const FramePixel&) = default;
};

constexpr int floor_div(long long a, long long b) {
  return static_cast<int>(a >= 0 ? a / b : -((-a + b - 1) / b));
}

// The frame pixel under window pixel (x, y) when the picture of an image of image_size stands
// at place.
constexpr FramePixel frame_pixel_at(Rect place, Size image_size, int x, int y) {
  if (place.w <= 0 || place.h <= 0) return {-1, -1};
  return {floor_div(static_cast<long long>(x - place.x) * image_size.w, place.w),
          floor_div(static_cast<long long>(y - place.y) * image_size.h, place.h)};
}

}  // namespace vx::window
