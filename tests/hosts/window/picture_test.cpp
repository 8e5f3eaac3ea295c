// Where the picture stands in windows of several shapes.
#include "services/hosts/window/picture.h"

#include <gtest/gtest.h>

namespace vx::window {
namespace {

struct PlaceCase {
  Size output;
  int image_width_px;
  Rect expected;
};

TEST(PictureRect, IsAWholeMultipleWhereTheWindowAllowsElseTheLargest43Fit) {
  const PlaceCase cases[] = {
      {{1280, 960}, 640, {0, 0, 1280, 960}},       // the starting window: exactly twice
      {{1600, 1200}, 640, {160, 120, 1280, 960}},  // 2.5 times would fit: bars instead
      {{1920, 1080}, 640, {320, 60, 1280, 960}},   // wide screen: bars left and right
      {{1920, 1080}, 320, {320, 60, 1280, 960}},   // a 320-pixel mode: four times
      {{1000, 800}, 320, {20, 40, 960, 720}},      // three times a 320-pixel mode
      {{1000, 800}, 640, {180, 160, 640, 480}},    // once a 640-pixel mode
      {{1280, 1024}, 640, {0, 32, 1280, 960}},
      {{600, 400}, 640, {33, 0, 533, 399}},  // smaller than once: fit, not cut
      {{0, 0}, 640, {0, 0, 0, 0}},
  };
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.output.w << "x" << c.output.h << " width " << c.image_width_px);
    EXPECT_EQ(picture_rect(c.output, c.image_width_px), c.expected);
  }
}

TEST(PictureRect, KeepsTheMonitorShape) {
  for (int w = 200; w <= 2000; w += 37) {
    for (int h = 150; h <= 1500; h += 41) {
      for (int image_width : {320, 640}) {
        Rect r = picture_rect(Size{w, h}, image_width);
        ASSERT_LE(r.w, w);
        ASSERT_LE(r.h, h);
        ASSERT_NEAR(r.w * 3, r.h * 4, 4) << w << "x" << h;
        ASSERT_TRUE(r.x == (w - r.w) / 2 && r.y == (h - r.h) / 2);
      }
    }
  }
}

TEST(InitialWindowSize, TwiceWhereTheDisplayHoldsItElseOnceElseFit) {
  EXPECT_EQ(initial_window_size(Size{1920, 1040}), (Size{1280, 960}));
  EXPECT_EQ(initial_window_size(Size{1280, 960}), (Size{1280, 960}));
  EXPECT_EQ(initial_window_size(Size{1366, 728}), (Size{640, 480}));
  EXPECT_EQ(initial_window_size(Size{600, 400}), (Size{533, 399}));
}

}  // namespace
}  // namespace vx::window
