// The tile fill against the literal reference fill, on random screens, tiles, clips and start
// points from fixed seeds. The screens are built to meet the fill's hard cases often: border
// pixels everywhere, tiles that hold the border colour, lines already in the tile's colours
// (unchanged runs), rows of zero bytes.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "services/graphics/draw.h"
#include "services/graphics/paint.h"
#include "tests/graphics/reference_fill.h"

namespace vx::gfx {
namespace {

using testing::reference_paint;
using testing::tile_colour;

struct Scene {
  int width = 0, height = 0;
  Rect clip;
  TileLayout layout = TileLayout::planes4;
  uint8_t border = 15;
  std::vector<uint8_t> tile;
  std::vector<uint8_t> pixels;
  int x = 0, y = 0;
};

class SceneMaker {
 public:
  explicit SceneMaker(unsigned seed) : rng_(seed) {}

  Scene make(int min_width, int max_width, int min_height, int max_height) {
    Scene s;
    s.width = between(min_width, max_width);
    s.height = between(min_height, max_height);
    s.layout = std::array{TileLayout::planes4, TileLayout::bits2, TileLayout::bits1}[between(0, 2)];
    const int colours = vx::gfx::colour_count(s.layout);
    s.border = static_cast<uint8_t>(between(0, colours - 1));
    s.tile = make_tile(s.layout);
    s.clip = chance(30) ? Rect{0, 0, s.width - 1, s.height - 1} : make_clip(s.width, s.height);
    s.pixels.assign(static_cast<size_t>(s.width * s.height), 0);
    Plane plane{s.pixels.data(), s.width, s.height};
    draw_screen(plane, s, colours);
    if (chance(85)) {
      s.x = between(s.clip.left, s.clip.right);
      s.y = between(s.clip.top, s.clip.bottom);
    } else {
      s.x = between(-2, s.width + 1);
      s.y = between(-2, s.height + 1);
    }
    return s;
  }

 private:
  int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
  bool chance(int percent) { return between(1, 100) <= percent; }

  std::vector<uint8_t> make_tile(TileLayout layout) {
    const int bytes = bytes_per_row(layout);
    const int rows = chance(20) ? between(1, 64) : between(1, 6);
    std::vector<uint8_t> tile;
    for (int r = 0; r < rows; ++r) {
      const int kind = between(0, 9);
      for (int k = 0; k < bytes; ++k) {
        uint8_t b = static_cast<uint8_t>(between(0, 255));
        if (kind == 0) b = 0;                     // a background row
        if (kind == 1) b = chance(50) ? 255 : 0;  // a solid colour
        if (kind == 2 && chance(50)) b = 0;       // sparse planes
        tile.push_back(b);
      }
    }
    // Sometimes a short last row, completed by zero bytes.
    if (bytes > 1 && chance(30)) tile.resize(tile.size() - static_cast<size_t>(between(1, 3)));
    if (tile.size() > 255) tile.resize(255);
    return tile;
  }

  Rect make_clip(int width, int height) {
    const int left = between(0, width - 1), right = between(left, width - 1);
    const int top = between(0, height - 1), bottom = between(top, height - 1);
    return {left, top, right, bottom};
  }

  void draw_screen(Plane& plane, const Scene& s, int colours) {
    const Rect all = plane.bounds();
    auto colour = [&] { return static_cast<uint8_t>(between(0, colours - 1)); };
    // Background: blank, the tile's own colours (so runs stay unchanged), or noise.
    const int background = between(0, 2);
    for (int y = 0; y < s.height; ++y)
      for (int x = 0; x < s.width; ++x) {
        uint8_t& p = plane.at(x, y);
        if (background == 1) p = tile_colour(s.tile, s.layout, x, y);
        if (background == 2) p = chance(60) ? 0 : colour();
      }
    // Walls of the border colour, and lines in the tile's colours across the whole width.
    for (int n = between(0, 12); n > 0; --n) {
      const int x1 = between(-3, s.width + 2), y1 = between(-3, s.height + 2);
      const int x2 = between(-3, s.width + 2), y2 = between(-3, s.height + 2);
      switch (between(0, 3)) {
        case 0:
          draw_box(plane, all, x1, y1, x2, y2, s.border);
          break;
        case 1:
          draw_line(plane, all, x1, y1, x2, y2, s.border);
          break;
        case 2:
          draw_line(plane, all, x1, y1, chance(50) ? x1 : x2, chance(50) ? y1 : y2, colour());
          break;
        case 3:
          for (int x = 0; x < s.width; ++x)
            plane.at(x, (y1 + 3) % s.height) =
                tile_colour(s.tile, s.layout, x, (y1 + 3) % s.height);
          break;
      }
    }
    // Scattered border pixels: they split runs and open holes in walls.
    const int density = std::array{0, 2, 10, 35}[between(0, 3)];
    for (int y = 0; y < s.height; ++y)
      for (int x = 0; x < s.width; ++x)
        if (chance(density)) plane.at(x, y) = s.border;
  }

  std::mt19937 rng_;
};

std::string describe(const Scene& s) {
  std::ostringstream out;
  out << s.width << "x" << s.height << " clip (" << s.clip.left << "," << s.clip.top << ")-("
      << s.clip.right << "," << s.clip.bottom << ") layout " << static_cast<int>(s.layout)
      << " border " << int{s.border} << " start (" << s.x << "," << s.y << ") tile";
  for (uint8_t b : s.tile) out << " " << int{b};
  return out.str();
}

// Paints the scene both ways and requires the same pixels everywhere on the plane.
void expect_same_as_reference(const Scene& scene, const std::string& label) {
  std::vector<uint8_t> ours = scene.pixels, theirs = scene.pixels;
  Plane our_plane{ours.data(), scene.width, scene.height};
  Plane their_plane{theirs.data(), scene.width, scene.height};
  paint_tile(our_plane, scene.clip, scene.x, scene.y, scene.tile, scene.layout, scene.border);
  reference_paint(their_plane, scene.clip, scene.x, scene.y, scene.tile, scene.layout,
                  scene.border);
  for (size_t i = 0; i < ours.size(); ++i)
    ASSERT_EQ(int{ours[i]}, int{theirs[i]})
        << label << ": first difference at (" << i % scene.width << "," << i / scene.width
        << "), was " << int{scene.pixels[i]} << "\n"
        << describe(scene);
}

TEST(PaintTileAgainstReference, SmallRandomScreens) {
  SceneMaker maker(20240611);
  for (int n = 0; n < 20000; ++n) {
    const Scene scene = maker.make(1, 40, 1, 24);
    ASSERT_NO_FATAL_FAILURE(expect_same_as_reference(scene, "scene " + std::to_string(n)));
  }
}

TEST(PaintTileAgainstReference, ScreensOfTheGraphicsModes) {
  // Full-size planes, where runs are long enough for the fill's 8-pixel steps and the tile rows
  // wrap many times.
  SceneMaker maker(7);
  for (int n = 0; n < 60; ++n) {
    const Scene scene = maker.make(320, 640, 200, 350);
    ASSERT_NO_FATAL_FAILURE(expect_same_as_reference(scene, "scene " + std::to_string(n)));
  }
}

}  // namespace
}  // namespace vx::gfx
