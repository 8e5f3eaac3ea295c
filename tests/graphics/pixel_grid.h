// Pixel planes for tests, and their contents as small grids of text that read like the screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/graphics/plane.h"

namespace vx::gfx::testing {

// A plane that owns its pixels, all starting at one value.
struct TestPlane {
  std::vector<uint8_t> pixels;
  Plane plane;
  TestPlane(int width, int height, uint8_t value = 0)
      : pixels(static_cast<size_t>(width) * static_cast<size_t>(height), value),
        plane{pixels.data(), width, height} {}
  TestPlane(const TestPlane&) = delete;
  TestPlane& operator=(const TestPlane&) = delete;
};

// The pixels of the rectangle at (x, y), `width` by `height`, one string a line, a hex digit a
// pixel separated by spaces: {"0 0 f f", "0 0 f f"}.
std::vector<std::string> grid(const Plane& plane, int x, int y, int width, int height);

}  // namespace vx::gfx::testing
