// Where the picture of the PC screen stands in the window: the shape of a PC monitor (4:3), as
// large as the window holds, at whole multiples of the image width where the window allows.
#pragma once

namespace vx::window {

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct Size {
  int w = 0, h = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// The 4:3 picture of an image image_width_px wide, centred in an output of output_w x output_h
// pixels. Its width is the largest whole multiple of the image width whose 4:3 picture fits, so
// every image column takes the same number of output columns; an output too small for one
// multiple gets the largest 4:3 picture that fits. The rest of the output is black bars.
Rect picture_rect(Size output, int image_width_px);

// The window's size at start: the picture of a 640-pixel-wide screen at twice its size when the
// usable area of the display holds it, else once, else as large as the area holds.
Size initial_window_size(Size usable);

}  // namespace vx::window
