// A plane of pixel values and the clipping rectangle that drawing and filling keep to.
#pragma once

#include <cstdint>
#include <vector>

namespace vx::gfx {

// Inclusive rectangle in absolute screen pixels.
struct Rect {
  int left = 0, top = 0, right = -1, bottom = -1;
  bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// A view of a pixel buffer of width * height values, row after row (not owning).
struct Plane {
  uint8_t* px = nullptr;
  int width = 0;
  int height = 0;
  uint8_t& at(int x, int y) { return px[y * width + x]; }
  uint8_t at(int x, int y) const { return px[y * width + x]; }
  Rect bounds() const { return {0, 0, width - 1, height - 1}; }
};

}  // namespace vx::gfx
