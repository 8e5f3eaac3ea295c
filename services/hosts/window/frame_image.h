// The screen as the window puts it on view: the frame's picture (services/picture) as 32-bit
// pixels of the window's surface format, which the window scales into its surface.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "services/frame.h"
#include "services/picture/blink.h"
#include "services/picture/frame_picture.h"

namespace vx::window {

using picture::BlinkPhase;
using picture::Blinks;
using picture::blinks_of;

struct Image {
  int width_px = 0;
  int height_px = 0;
  std::vector<uint32_t> argb;  // 0xAARRGGBB, row after row
  uint32_t at(int x, int y) const { return argb[static_cast<size_t>(y) * width_px + x]; }
};

inline uint32_t argb_of(Rgb colour) {
  return picture::argb32_of(colour);
}

// The frame's picture in the phase, into the image (an empty one for a frame that does not hold
// together).
inline void draw_frame(const Frame& frame, BlinkPhase phase, Image& image) {
  const picture::PictureSize size = picture::picture_size(frame);
  image.width_px = size.width_px;
  image.height_px = size.height_px;
  image.argb.resize(static_cast<size_t>(size.width_px) * static_cast<size_t>(size.height_px));
  picture::draw_rows(frame, phase,
                     picture::Target{reinterpret_cast<uint8_t*>(image.argb.data()),
                                     static_cast<ptrdiff_t>(size.width_px) * 4,
                                     picture::Format::argb32},
                     0, size.height_px);
}

}  // namespace vx::window
