// Nearest-neighbour scaling of the screen image into the window's picture, whole or only where
// the screen changed. Picture pixel (x, y) of a w x h picture shows image pixel
// (x * image width / w, y * image height / h): with a whole factor every image pixel covers the
// same block, otherwise blocks differ by one pixel; never a blend of neighbours. The mapping is
// the same whether the whole picture is scaled or a part, so parts join without seams.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "services/hosts/window/frame_image.h"
#include "services/hosts/window/picture.h"

namespace vx::window {

// The smallest rectangle of the image in which the two images differ; none when they are the
// same. Images of different sizes differ everywhere (the rectangle of after).
std::optional<Rect> changed_rect(const Image& before, const Image& after);
// The same for two screens of pixel values of the same size, width_px x height_px.
std::optional<Rect> changed_pixels(const std::vector<uint8_t>& before,
                                   const std::vector<uint8_t>& after, int width_px,
                                   int height_px);

// Where the picture is written: its top-left pixel, and the distance from row to row.
struct Canvas {
  uint32_t* pixels = nullptr;
  int stride_px = 0;
};

// Scales the part of the image into a picture of picture_size on the canvas; returns the
// rectangle of the picture that the part covers.
Rect scale_part(const Image& image, Rect part, Size picture_size, Canvas canvas);

}  // namespace vx::window
