// The pixel under the mouse: for every pixel of pictures at several sizes, the frame pixel that
// the mapping gives is the one that the scaling shows there; over the bars it is off the frame.
#include "services/hosts/window/pointer_map.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "services/hosts/window/picture.h"
#include "services/hosts/window/scaling.h"

namespace vx::window {
namespace {

// Each image pixel's colour is its own position, so the picture says what it shows where.
Image numbered_image(int w, int h) {
  Image image;
  image.width_px = w;
  image.height_px = h;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image.argb.push_back(static_cast<uint32_t>(y << 12 | x));
  return image;
}

TEST(PointerMap, EveryPicturePixelGivesTheImagePixelItShows) {
  struct Case {
    int image_w, image_h;
    Size output;
  };
  // Whole-number pictures and the sharp 4:3 fallback (each picture pixel mapped to the image
  // pixel nearest under it), bars on every side.
  const std::vector<Case> cases = {{640, 200, {1280, 1000}}, {640, 200, {1600, 1200}},
                                   {320, 200, {1000, 800}},  {640, 200, {1280, 960}},
                                   {640, 350, {700, 600}},   {640, 200, {500, 500}}};
  for (const Case& c : cases) {
    const Image image = numbered_image(c.image_w, c.image_h);
    const Rect place = place_picture(c.output, Size{c.image_w, c.image_h}).rect;
    std::vector<uint32_t> picture(static_cast<size_t>(place.w) * place.h);
    scale_part(image, Rect{0, 0, c.image_w, c.image_h}, Size{place.w, place.h},
               Canvas{picture.data(), place.w});
    for (int py = 0; py < place.h; ++py) {
      for (int px = 0; px < place.w; ++px) {
        const uint32_t shown = picture[static_cast<size_t>(py) * place.w + px];
        const FramePixel at =
            frame_pixel_at(place, {c.image_w, c.image_h}, place.x + px, place.y + py);
        ASSERT_EQ(at, (FramePixel{static_cast<int>(shown & 0xFFF), static_cast<int>(shown >> 12)}))
            << "picture pixel " << px << "," << py << " of " << place.w << "x" << place.h;
      }
    }
    // The bars beside and above the picture, and past its far corner.
    if (place.x > 0) {
      EXPECT_LT(frame_pixel_at(place, {c.image_w, c.image_h}, place.x - 1, 0).x, 0);
    }
    if (place.y > 0) {
      EXPECT_LT(frame_pixel_at(place, {c.image_w, c.image_h}, 0, place.y - 1).y, 0);
    }
    const FramePixel beyond =
        frame_pixel_at(place, {c.image_w, c.image_h}, place.x + place.w, place.y + place.h);
    EXPECT_GE(beyond.x, c.image_w);
    EXPECT_GE(beyond.y, c.image_h);
  }
}

}  // namespace
}  // namespace vx::window
