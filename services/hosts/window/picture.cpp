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

Rect picture_rect(Size output, int image_width_px) {
  Size picture;
  int multiple = image_width_px > 0 ? fit(output).w / image_width_px : 0;
  if (multiple >= 1) {
    picture.w = multiple * image_width_px;
    picture.h = picture.w * kAspectH / kAspectW;
  } else {
    picture = fit(output);
  }
  return Rect{(output.w - picture.w) / 2, (output.h - picture.h) / 2, picture.w, picture.h};
}

Size initial_window_size(Size usable) {
  for (int multiple = kStartMultiple; multiple >= 1; --multiple) {
    Size size{kStartWidthPx * multiple, kStartWidthPx * multiple * kAspectH / kAspectW};
    if (size.w <= usable.w && size.h <= usable.h) return size;
  }
  return fit(usable);
}

}  // namespace vx::window
