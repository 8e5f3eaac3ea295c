// How large a screen's picture is drawn in a room: whole-number factors near 4:3 where the room
// allows, else the largest 4:3 box drawn sharp.
#include "services/picture/scale.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vx::picture {
namespace {

TEST(ChooseScaling, TheLargestWholeNumberPictureNear43ElseTheSharp43Box) {
  struct Case {
    const char* name;
    PictureSize screen, room;
    Scaling expected;
  };
  const Case cases[] = {
      {"640 x 200 in 1280 x 1000: 2 x 5, shape 1.28", {640, 200}, {1280, 1000},
       {true, 2, 5, {1280, 1000}}},
      {"640 x 200 in 1920 x 1200: 2 x 6 and 3 x 6 are 20 % off, so 2 x 5", {640, 200},
       {1920, 1200}, {true, 2, 5, {1280, 1000}}},
      {"320 x 200 in 1920 x 1080: 4 x 5", {320, 200}, {1920, 1080}, {true, 4, 5, {1280, 1000}}},
      {"320 x 200 in 1000 x 800: 3 x 4, 10 % off", {320, 200}, {1000, 800},
       {true, 3, 4, {960, 800}}},
      {"640 x 350 in 1280 x 1050: 2 x 3", {640, 350}, {1280, 1050}, {true, 2, 3, {1280, 1050}}},
      {"640 x 400 in 2560 x 1600: 3 x 4", {640, 400}, {2560, 1600}, {true, 3, 4, {1920, 1600}}},
      {"640 x 200 in 1280 x 960: no pair near 4:3, sharp from 2 x 4", {640, 200}, {1280, 960},
       {false, 2, 4, {1280, 960}}},
      {"640 x 400 in 1920 x 1080: sharp from 2 x 2", {640, 400}, {1920, 1080},
       {false, 2, 2, {1440, 1080}}},
      {"a room smaller than the screen: sharp, no prescale", {640, 200}, {500, 500},
       {false, 1, 1, {500, 375}}},
      {"no room", {640, 200}, {0, 0}, {}},
      {"no screen", {0, 0}, {800, 600}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(choose_scaling(c.screen, c.room), c.expected) << c.name;
}

TEST(ChooseScaling, AlwaysFitsAndWholeNumberPicturesStayNear43) {
  for (const PictureSize screen : {PictureSize{320, 200}, PictureSize{640, 200},
                                   PictureSize{640, 350}, PictureSize{640, 400}}) {
    for (int w = 100; w <= 3000; w += 53) {
      for (int h = 80; h <= 2000; h += 47) {
        const Scaling s = choose_scaling(screen, {w, h});
        ASSERT_LE(s.picture.width_px, w);
        ASSERT_LE(s.picture.height_px, h);
        ASSERT_GE(s.x_factor, 1);
        ASSERT_GE(s.y_factor, 1);
        const double shape = 0.75 * s.picture.width_px / s.picture.height_px;
        if (s.whole) {
          ASSERT_EQ(s.picture.width_px, screen.width_px * s.x_factor);
          ASSERT_EQ(s.picture.height_px, screen.height_px * s.y_factor);
          ASSERT_LE(std::fabs(shape - 1), kShapeTolerance + 1e-9) << w << "x" << h;
          // No larger whole-number picture near 4:3 would have fitted.
          const long long area = 1LL * s.picture.width_px * s.picture.height_px;
          for (int x = 1; x * screen.width_px <= w; ++x)
            for (int y = 1; y * screen.height_px <= h; ++y)
              if (1LL * x * screen.width_px * y * screen.height_px > area) {
                ASSERT_GT(std::fabs(0.75 * x * screen.width_px / (y * screen.height_px) - 1),
                          kShapeTolerance + 1e-9);
              }
        } else {
          ASSERT_NEAR(shape, 1, 0.01) << w << "x" << h;
          ASSERT_LE(s.x_factor * screen.width_px, std::max(w, screen.width_px));
          ASSERT_LE(s.y_factor * screen.height_px, std::max(h, screen.height_px));
        }
      }
    }
  }
}

}  // namespace
}  // namespace vx::picture
