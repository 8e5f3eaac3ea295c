// Nearest-neighbour and sharp scaling, whole and in parts, and finding what changed.
#include "services/hosts/window/scaling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vx::window {
namespace {

// An image from rows of letters, each letter its own colour.
Image image_of(const std::vector<std::string>& rows) {
  Image image;
  image.width_px = static_cast<int>(rows[0].size());
  image.height_px = static_cast<int>(rows.size());
  for (const std::string& row : rows)
    for (char c : row) image.argb.push_back(0xFF000000u | static_cast<uint8_t>(c));
  return image;
}

std::vector<std::string> rows_of(const std::vector<uint32_t>& picture, Size size) {
  std::vector<std::string> rows;
  for (int y = 0; y < size.h; ++y) {
    std::string row;
    for (int x = 0; x < size.w; ++x) row += static_cast<char>(picture[y * size.w + x] & 0xFF);
    rows.push_back(row);
  }
  return rows;
}

std::vector<std::string> scaled(const Image& image, Size size) {
  std::vector<uint32_t> picture(static_cast<size_t>(size.w) * size.h, 0xFF000000u | '-');
  Rect covered = scale_part(image, Rect{0, 0, image.width_px, image.height_px}, size,
                            Canvas{picture.data(), size.w});
  EXPECT_EQ(covered, (Rect{0, 0, size.w, size.h}));
  return rows_of(picture, size);
}

TEST(ScalePart, WholeFactorsGiveEqualBlocks) {
  Image image = image_of({"ab", "cd"});
  EXPECT_EQ(scaled(image, Size{4, 6}),
            (std::vector<std::string>{"aabb", "aabb", "aabb", "ccdd", "ccdd", "ccdd"}));
}

TEST(ScalePart, OtherFactorsGiveBlocksThatDifferByOneNeverBlends) {
  Image image = image_of({"ab", "cd"});
  EXPECT_EQ(scaled(image, Size{3, 5}),
            (std::vector<std::string>{"aab", "aab", "aab", "ccd", "ccd"}));
  // Smaller than the image: pixels are left out, none is mixed.
  EXPECT_EQ(scaled(image_of({"abcd"}), Size{2, 1}), (std::vector<std::string>{"ac"}));
}

TEST(ScalePart, APartJoinsTheRestWithoutSeams) {
  // After a change, scaling only the changed part over the old picture gives the same picture
  // as scaling the whole new image, for whole and other factors alike.
  const std::vector<std::string> before = {"abcdefg", "hijklmn", "opqrstu", "vwxyzAB", "CDEFGHI"};
  std::vector<std::string> after = before;
  after[1][2] = '1';
  after[3][5] = '2';
  for (Size size : {Size{14, 10}, Size{17, 13}, Size{23, 7}, Size{5, 4}}) {
    SCOPED_TRACE(testing::Message() << size.w << "x" << size.h);
    std::vector<uint32_t> picture(static_cast<size_t>(size.w) * size.h);
    Image old_image = image_of(before), new_image = image_of(after);
    scale_part(old_image, Rect{0, 0, 7, 5}, size, Canvas{picture.data(), size.w});
    std::optional<Rect> part = changed_rect(old_image, new_image);
    ASSERT_TRUE(part.has_value());
    scale_part(new_image, *part, size, Canvas{picture.data(), size.w});
    EXPECT_EQ(rows_of(picture, size), scaled(new_image, size));
  }
}

// The sharp fallback: a two-colour image prescaled by whole factors, then bilinear to the
// picture. Each image pixel stays a solid block; only the one or two lines where two blocks
// meet blend.
TEST(SmoothPart, BlocksStaySolidAndOnlyTheirEdgesBlend) {
  Image image;
  image.width_px = 2;
  image.height_px = 1;
  image.argb = {0xFF000000u, 0xFFFFFFFFu};
  // 2 x 1 prescaled 4 x 1 is 8 x 1, then smoothly to 10 x 2.
  std::vector<uint32_t> picture(20, 0);
  const Rect covered = smooth_part(image, Rect{0, 0, 2, 1}, Size{10, 2}, 4, 1,
                                   Canvas{picture.data(), 10});
  EXPECT_EQ(covered, (Rect{0, 0, 10, 2}));
  int blended = 0;
  for (int x = 0; x < 10; ++x) {
    const uint32_t p = picture[static_cast<size_t>(x)];
    EXPECT_EQ(p, picture[static_cast<size_t>(10 + x)]) << "rows alike at " << x;
    EXPECT_EQ(p >> 24, 0xFFu);
    if (p != 0xFF000000u && p != 0xFFFFFFFFu) ++blended;
    if (x < 4) {
      EXPECT_EQ(p, 0xFF000000u) << x;
    }
    if (x > 5) {
      EXPECT_EQ(p, 0xFFFFFFFFu) << x;
    }
  }
  EXPECT_LE(blended, 2);
}

TEST(SmoothPart, APartJoinsTheRestWithoutSeams) {
  const std::vector<std::string> before = {"abcdefg", "hijklmn", "opqrstu", "vwxyzAB", "CDEFGHI"};
  std::vector<std::string> after = before;
  after[1][2] = '1';
  after[4][6] = '2';
  for (Size size : {Size{30, 20}, Size{17, 13}, Size{5, 4}}) {
    SCOPED_TRACE(testing::Message() << size.w << "x" << size.h);
    const int px = std::max(1, size.w / 7), py = std::max(1, size.h / 5);
    Image old_image = image_of(before), new_image = image_of(after);
    std::vector<uint32_t> picture(static_cast<size_t>(size.w) * size.h);
    smooth_part(old_image, Rect{0, 0, 7, 5}, size, px, py, Canvas{picture.data(), size.w});
    std::optional<Rect> part = changed_rect(old_image, new_image);
    ASSERT_TRUE(part.has_value());
    smooth_part(new_image, *part, size, px, py, Canvas{picture.data(), size.w});
    std::vector<uint32_t> whole(picture.size());
    smooth_part(new_image, Rect{0, 0, 7, 5}, size, px, py, Canvas{whole.data(), size.w});
    EXPECT_TRUE(picture == whole);
  }
}

TEST(ChangedRect, TheSmallestRectangleHoldingEveryChange) {
  Image a = image_of({"aaaaaaaa", "aaaaaaaa", "aaaaaaaa", "aaaaaaaa", "aaaaaaaa"});
  EXPECT_FALSE(changed_rect(a, a).has_value());
  Image b = image_of({"aaaaaaaa", "aaaaaaaa", "aaaaabaa", "aaaaaaaa", "aaaaaaaa"});
  EXPECT_EQ(changed_rect(a, b), (Rect{5, 2, 1, 1}));
  Image c = image_of({"aaaaaaaa", "aaaaaaca", "aaaaaaaa", "aacaaaaa", "aaaaaaaa"});
  EXPECT_EQ(changed_rect(a, c), (Rect{2, 1, 5, 3}));
  Image other_size = image_of({"aaaa", "aaaa"});
  EXPECT_EQ(changed_rect(a, other_size), (Rect{0, 0, 4, 2}));
}

// The same over a graphics screen's pixel values, which the window compares before it draws.
TEST(ChangedRect, OverPixelValues) {
  const std::vector<uint8_t> a(8 * 5, 7);
  EXPECT_FALSE(changed_pixels(a, a, 8, 5).has_value());
  std::vector<uint8_t> b = a;
  b[1 * 8 + 6] = 15;
  b[3 * 8 + 2] = 0;
  EXPECT_EQ(changed_pixels(a, b, 8, 5), (Rect{2, 1, 5, 3}));
  std::vector<uint8_t> corner = a;
  corner[4 * 8 + 7] = 1;
  EXPECT_EQ(changed_pixels(a, corner, 8, 5), (Rect{7, 4, 1, 1}));
}

}  // namespace
}  // namespace vx::window
