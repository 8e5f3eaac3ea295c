// The screen as the PC's display shows it, as 32-bit pixels: what the window puts on view.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "services/frame.h"

namespace vx::window {

// The states of the text mode's two blinks at one moment.
struct BlinkPhase {
  bool characters_on = true;  // blinking cells show their character
  bool cursor_on = true;      // the cursor shows, when the frame has it visible
  friend bool operator==(const BlinkPhase&, const BlinkPhase&) = default;
};

struct Image {
  int width_px = 0;
  int height_px = 0;
  std::vector<uint32_t> argb;  // 0xAARRGGBB, row after row
  uint32_t at(int x, int y) const { return argb[static_cast<size_t>(y) * width_px + x]; }
};

// Text mode: the 8x16 glyphs, 640x400 (a 40-column cell is 16 pixels wide, each glyph pixel
// doubled); blinking cells show only their background while characters_on is false; the cursor
// is the PC's underline in the cell's foreground colour. Graphics modes: their own pixel size in
// the colours shown.
void draw_frame(const Frame& frame, BlinkPhase phase, Image& image);

// Which blinks change the picture of this frame.
struct Blinks {
  bool characters = false;
  bool cursor = false;
};
Blinks blinks_of(const Frame& frame);

uint32_t argb_of(Rgb colour);

}  // namespace vx::window
