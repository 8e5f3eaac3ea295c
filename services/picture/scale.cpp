#include "services/picture/scale.h"

#include <algorithm>
#include <cmath>

namespace vx::picture {
namespace {

// A monitor of the PC era: 4 wide, 3 high, whatever the pixel grid of the mode.
constexpr int kShapeW = 4;
constexpr int kShapeH = 3;

// How far a picture's shape is from 4:3, as a share of 4:3 (0: exactly).
double shape_error(long long width, long long height) {
  const double shape = static_cast<double>(width) * kShapeH / (static_cast<double>(height) * kShapeW);
  return std::fabs(shape - 1.0);
}

// The largest 4:3 box that the room holds.
PictureSize fit_shape(PictureSize room) {
  const int w = std::min(room.width_px, room.height_px * kShapeW / kShapeH);
  return {w, w * kShapeH / kShapeW};
}

}  // namespace

Scaling choose_scaling(PictureSize screen, PictureSize room) {
  if (screen.width_px <= 0 || screen.height_px <= 0 || room.width_px <= 0 ||
      room.height_px <= 0)
    return {};
  const int most_x = room.width_px / screen.width_px;
  for (int y = room.height_px / screen.height_px; y >= 1 && most_x >= 1; --y) {
    const long long height = static_cast<long long>(screen.height_px) * y;
    // The width nearest 4:3 for this height, among the factors that fit.
    const double ideal = static_cast<double>(height) * kShapeW / kShapeH / screen.width_px;
    int x = std::clamp(static_cast<int>(std::lround(ideal)), 1, most_x);
    // Rounding to the nearest factor can miss the nearer shape on the other side.
    for (const int other : {x - 1, x + 1}) {
      if (other < 1 || other > most_x) continue;
      if (shape_error(static_cast<long long>(screen.width_px) * other, height) <
          shape_error(static_cast<long long>(screen.width_px) * x, height))
        x = other;
    }
    const long long width = static_cast<long long>(screen.width_px) * x;
    if (shape_error(width, height) <= kShapeTolerance + 1e-9)
      return {true, x, y, {static_cast<int>(width), static_cast<int>(height)}};
  }
  const PictureSize box = fit_shape(room);
  if (box.width_px <= 0 || box.height_px <= 0) return {};
  return {false, std::max(1, box.width_px / screen.width_px),
          std::max(1, box.height_px / screen.height_px), box};
}

}  // namespace vx::picture
