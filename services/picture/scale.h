// How large a screen's picture is drawn in a room of device pixels (a window, a canvas's box):
// every PC pixel the same whole number of device pixels wide and the same whole number high,
// the shape of the picture near the PC monitor's 4:3, as large as the room holds. Where no
// such picture comes within 15 % of 4:3 (a small room), the picture is the largest 4:3 box,
// drawn sharp: the screen scaled up by whole numbers first, then smoothly to the box.
#pragma once

#include "services/picture/frame_picture.h"

namespace vx::picture {

struct Scaling {
  // True: each PC pixel is x_factor x y_factor device pixels. False: the smooth fallback, with
  // the whole-number prescale x_factor x y_factor (at least 1 x 1) before it.
  bool whole = false;
  int x_factor = 1;
  int y_factor = 1;
  // The picture's size in device pixels; 0 x 0 when the room or the screen is empty.
  PictureSize picture;
  friend bool operator==(const Scaling&, const Scaling&) = default;
};

// The furthest a whole-number picture's shape may be from 4:3, as a share of 4:3.
inline constexpr double kShapeTolerance = 0.15;

// The scaling of a picture of `screen` pixels in `room`. Among the whole-number pairs whose
// picture fits and whose shape is within kShapeTolerance of 4:3, the largest picture wins, and
// of equally large ones the one nearest 4:3 (the page's scale.mjs keeps the same rule).
Scaling choose_scaling(PictureSize screen, PictureSize room);

}  // namespace vx::picture
