#include "tests/graphics/pixel_grid.h"

namespace vx::gfx::testing {

std::vector<std::string> grid(const Plane& plane, int x, int y, int width, int height) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::vector<std::string> lines;
  for (int row = y; row < y + height; ++row) {
    std::string line;
    for (int column = x; column < x + width; ++column) {
      if (column > x) line += ' ';
      // The mask keeps the index below 16, so 0x1F also shows as f.
      line += kDigits[plane.at(column, row) & 15];
    }
    lines.push_back(line);
  }
  return lines;
}

}  // namespace vx::gfx::testing
