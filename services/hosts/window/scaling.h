// Scaling of the screen image into the window's picture, whole or only where the screen changed.
// Nearest neighbour: picture pixel (x, y) of a w x h picture shows image pixel
// (x * image width / w, y * image height / h), so with whole factors every image pixel covers the
// same block, never a blend of neighbours. Sharp (the fallback of a small window): the image is
// scaled up by whole factors, then smoothly (bilinear) to the picture, so each image pixel stays
// a solid block with one blended line at its edges. The mapping is the same whether the whole
// picture is scaled or a part, so parts join without seams.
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

// Scales the part of the image into a picture of picture_size on the canvas, nearest neighbour;
// returns the rectangle of the picture that the part covers.
Rect scale_part(const Image& image, Rect part, Size picture_size, Canvas canvas);
// The same, sharp: prescaled by whole factors prescale_x x prescale_y, then bilinear.
Rect smooth_part(const Image& image, Rect part, Size picture_size, int prescale_x, int prescale_y,
                 Canvas canvas);

}  // namespace vx::window
