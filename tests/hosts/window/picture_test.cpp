// Where the picture stands in windows of several shapes, and the window's first size.
#include "services/hosts/window/picture.h"

#include <gtest/gtest.h>

namespace vx::window {
namespace {

TEST(PlacePicture, CentredWithBarsAsTheScalingSays) {
  struct Case {
    Size output;
    Size image;
    Rect expected;
    bool whole;
  };
  const Case cases[] = {
      {{1280, 1000}, {640, 200}, {0, 0, 1280, 1000}, true},     // 2 x 5
      {{1600, 1200}, {640, 200}, {160, 100, 1280, 1000}, true},  // bars all round
      {{1920, 1080}, {320, 200}, {320, 40, 1280, 1000}, true},   // 4 x 5
      {{1000, 800}, {320, 200}, {20, 0, 960, 800}, true},        // 3 x 4
      {{1280, 960}, {640, 200}, {0, 0, 1280, 960}, false},       // sharp 4:3
      {{1920, 1080}, {640, 400}, {240, 0, 1440, 1080}, false},
      {{600, 400}, {640, 200}, {33, 0, 533, 399}, false},  // smaller than once: fit, not cut
      {{0, 0}, {640, 200}, {0, 0, 0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.output.w << "x" << c.output.h << " image " << c.image.w
                                    << "x" << c.image.h);
    const Placement placement = place_picture(c.output, c.image);
    EXPECT_EQ(placement.rect, c.expected);
    EXPECT_EQ(placement.scaling.whole, c.whole);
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
