#include "services/hosts/window/picture.h"

#include <algorithm>

namespace vx::window {
namespace {

// A monitor of the PC era: 4 wide, 3 high, whatever the pixel grid of the mode.
constexpr int kAspectW = 4;
constexpr int kAspectH = 3;
// Width of the screens the editors start on (80-column text, modes 2, 8, 9).
constexpr int kStartWidthPx = 640;
constexpr int kStartMultiple = 2;

Size fit(Size output) {
  int w = std::min(output.w, output.h * kAspectW / kAspectH);
  return Size{w, w * kAspectH / kAspectW};
}

}  // namespace

Placement place_picture(Size output, Size image_size) {
  const picture::Scaling scaling = picture::choose_scaling({image_size.w, image_size.h},
                                                           {output.w, output.h});
  const int w = scaling.picture.width_px, h = scaling.picture.height_px;
  return Placement{Rect{(output.w - w) / 2, (output.h - h) / 2, w, h}, scaling};
}

Size initial_window_size(Size usable) {
  for (int multiple = kStartMultiple; multiple >= 1; --multiple) {
    Size size{kStartWidthPx * multiple, kStartWidthPx * multiple * kAspectH / kAspectW};
    if (size.w <= usable.w && size.h <= usable.h) return size;
  }
  return fit(usable);
}

}  // namespace vx::window
