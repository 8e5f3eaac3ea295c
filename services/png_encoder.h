// PNG encoding through libpng, loaded when the first snapshot is written: a run that writes no
// snapshot (every run but the tests' and scripts') maps neither libpng nor zlib.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vx {

// The PNG file of an RGB image (3 bytes a pixel, row after row); nullopt when libpng cannot be
// loaded or fails.
std::optional<std::vector<uint8_t>> encode_png_rgb(std::span<const uint8_t> rgb, int width_px,
                                                   int height_px);

}  // namespace vx
