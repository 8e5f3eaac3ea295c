// Where the picture of the PC screen stands in the window: every PC pixel the same whole number
// of window pixels wide and high, near the PC monitor's 4:3 shape, as large as the window holds,
// centred with black bars around; in a window too small for that, the largest 4:3 picture drawn
// sharp (services/picture/scale.h).
#pragma once

#include "services/picture/scale.h"

namespace vx::window {

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct Size {
  int w = 0, h = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// The picture of an image of image_size in an output of that size: how it is scaled, and where
// it stands, centred. The rest of the output is black bars.
struct Placement {
  Rect rect;
  picture::Scaling scaling;
  friend bool operator==(const Placement&, const Placement&) = default;
};
Placement place_picture(Size output, Size image_size);

// The window's size at start: the picture of a 640-pixel-wide screen at twice its size when the
// usable area of the display holds it, else once, else as large as the area holds.
Size initial_window_size(Size usable);

}  // namespace vx::window
