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
  Scaling best;
  long long best_area = 0;
  double best_error = 0;
  for (int x = 1; x <= room.width_px / screen.width_px; ++x) {
    for (int y = 1; y <= room.height_px / screen.height_px; ++y) {
      const long long width = static_cast<long long>(screen.width_px) * x;
      const long long height = static_cast<long long>(screen.height_px) * y;
      const double error = shape_error(width, height);
      if (error > kShapeTolerance + 1e-9) continue;
      const long long area = width * height;
      if (area > best_area || (area == best_area && error < best_error)) {
        best = {true, x, y, {static_cast<int>(width), static_cast<int>(height)}};
        best_area = area;
        best_error = error;
      }
    }
  }
  if (best.whole) return best;
  const PictureSize box = fit_shape(room);
  if (box.width_px <= 0 || box.height_px <= 0) return {};
  return {false, std::max(1, box.width_px / screen.width_px),
          std::max(1, box.height_px / screen.height_px), box};
}

}  // namespace vx::picture
