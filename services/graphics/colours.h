// The colours the graphics modes show, as the switch to a mode sets them.
#pragma once

#include <array>

#include "services/frame.h"

namespace vx::gfx {

// Mode 1's palettes: colours 1 to 3 are 10, 12, 14 (palette 0) or 11, 13, 15 (palette 1).
inline Rgb mode1_colour(int value, int palette) {
  return kStandardColours[8 + 2 * value + (palette & 1)];
}

// What each pixel value shows right after the switch to the mode (in mode 1 with the palette
// given, palette 1 being the switch's own); the background is black.
inline std::array<Rgb, 16> colours_after_switch(int mode, int mode1_palette = 1) {
  std::array<Rgb, 16> colours = kStandardColours;
  if (mode == 1) {
    for (int value = 1; value <= 3; ++value) colours[value] = mode1_colour(value, mode1_palette);
  } else if (mode == 2) {
    colours[1] = kStandardColours[15];
  }
  return colours;
}

}  // namespace vx::gfx
