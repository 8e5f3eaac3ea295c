#include "services/hosts/terminal/picture_pixels.h"

#include <algorithm>

namespace vx::term {

void scale_rows(const Frame& frame, const Placement& placement, int first, int last, int channels,
                int height_px, std::vector<uint8_t>& out) {
  const int width = placement.columns * placement.cell_width;
  const int top = first * placement.cell_height;
  const int height = std::min(height_px, (last - first + 1) * placement.cell_height);
  // The scale comes from the whole placement, not the band, so that separately sent bands line up.
  const int total_height = placement.rows * placement.cell_height;
  out.assign(static_cast<size_t>(width) * height_px * channels, 0);
  for (int y = 0; y < height; ++y) {
    // With 350 frame rows over 400 terminal rows, the last row, 399, gives 799 * 350 / 800 = 349,
    // still inside the frame.
    const int fy = static_cast<int>((2LL * (top + y) + 1) * frame.height_px / (2LL * total_height));
    uint8_t* line = &out[static_cast<size_t>(y) * width * channels];
    for (int x = 0; x < width; ++x) {
      const int fx = static_cast<int>((2LL * x + 1) * frame.width_px / (2LL * width));
      const Rgb& c = frame.palette[frame.pixel(fx, fy) & 15];
      uint8_t* px = line + static_cast<size_t>(x) * channels;
      px[0] = c.r;
      px[1] = c.g;
      px[2] = c.b;
      if (channels == 4) px[3] = 0xFF;
    }
  }
}

int frame_rows_per_cell(const Frame& frame, const Placement& placement) {
  // 350 pixel rows over 25 cell rows give 14; over 30 they give 0.
  if (placement.rows <= 0 || frame.height_px % placement.rows != 0) return 0;
  return frame.height_px / placement.rows;
}

}  // namespace vx::term
