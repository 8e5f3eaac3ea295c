#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "services/frame.h"
#include "services/snapshot.h"
#include "tests/snapshot/test_frames.h"

namespace {

namespace fs = std::filesystem;
using vx::Frame;
using vx::Rgb;
using vx::TextCell;

// Three bytes a pixel, row after row without padding: in a 640 wide image, x 5 and y 7 start at
// byte (7 * 640 + 5) * 3 = 13455. at() does not check its arguments, so callers assert the image
// size before they look at pixels.
struct Image {
  int width_px = 0;
  int height_px = 0;
  std::vector<uint8_t> rgb;
  Rgb at(int x, int y) const {
    const size_t i =
        (static_cast<size_t>(y) * static_cast<size_t>(width_px) + static_cast<size_t>(x)) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};

std::optional<Image> read_png(const fs::path& path) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) return std::nullopt;
  // The format must be set between the two libpng calls: it makes libpng convert whatever the file
  // holds to RGB, and PNG_IMAGE_SIZE below computes the buffer size from it.
  png.format = PNG_FORMAT_RGB;
  Image image{static_cast<int>(png.width), static_cast<int>(png.height),
              std::vector<uint8_t>(PNG_IMAGE_SIZE(png))};
  if (!png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr)) {
    png_image_free(&png);
    return std::nullopt;
  }
  return image;
}

std::string hex(const Rgb& rgb) {
  // Six digits and the terminating zero.
  char text[7];
  std::snprintf(text, sizeof text, "%02X%02X%02X", rgb.r, rgb.g, rgb.b);
  return text;
}

class SnapshotPng : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp() replaces the six X characters in place, so it needs a writable string. dir_ is set
    // only after it succeeds, so after a failure TearDown() has an empty path and removes nothing.
    std::string pattern = (fs::temp_directory_path() / "vx_snapshot_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The frame written as a PNG and read back.
  Image round_trip(const Frame& frame) {
    const fs::path path = dir_ / "screen.png";
    // A function that returns a value cannot use ASSERT, so a failure here goes on with an empty
    // image, and its size of 0 stops the test at the caller's size check.
    EXPECT_TRUE(vx::write_snapshot_png(frame, path.string()));
    std::optional<Image> image = read_png(path);
    EXPECT_TRUE(image.has_value());
    return image.value_or(Image{});
  }

  fs::path dir_;
};

using vx::test::graphics_frame;
using vx::test::text_frame;

// Pixels of an image as "RRGGBB" strings, so a failure names the colour.
struct PixelCase {
  int x, y;
  const char* rgb;
};

void expect_pixels(const Image& image, const std::vector<PixelCase>& cases) {
  for (const PixelCase& c : cases)
    EXPECT_EQ(hex(image.at(c.x, c.y)), c.rgb) << "at " << c.x << "," << c.y;
}

// A block of the image as an ASCII grid: '#' in the foreground colour, '.' in the background,
// '?' in any other.
std::string art(const Image& image, int x0, int y0, int width_px, int height_px, const Rgb& fg,
                const Rgb& bg) {
  std::string out;
  for (int y = y0; y < y0 + height_px; ++y) {
    for (int x = x0; x < x0 + width_px; ++x) {
      const Rgb rgb = image.at(x, y);
      // The foreground is compared first, so the two colours must differ for the grid to tell them
      // apart.
      out += rgb == fg ? '#' : rgb == bg ? '.' : '?';
    }
    out += '\n';
  }
  return out;
}

// The letter A in its 8 by 16 cell, in the form that art() prints.
constexpr const char* kVgaA =
    "........\n"
    "........\n"
    "...#....\n"
    "..###...\n"
    ".##.##..\n"
    "##...##.\n"
    "##...##.\n"
    "#######.\n"
    "##...##.\n"
    "##...##.\n"
    "##...##.\n"
    "##...##.\n"
    "........\n"
    "........\n"
    "........\n"
    "........\n";

// A blinking cell shows its foreground; a background of 11 shows as 3, cyan.
TEST_F(SnapshotPng, TextCellsInTheirColoursWithThe8x16Glyphs) {
  // 80 cells of 8 pixels give 640, and 25 rows of 16 give 400. Cell 80 is the first of the second
  // row and covers x 0 to 7 and y 16 to 31, the two corners checked below. Cell 79 ends the first
  // row at x 639.
  Frame frame = text_frame(80);
  frame.cells[0] = {'A', 14, 1, false};
  frame.cells[80] = {0xDB, 12, 0, true};
  frame.cells[79] = {' ', 7, 11, false};
  const Image image = round_trip(frame);
  ASSERT_EQ(image.width_px, 640);
  ASSERT_EQ(image.height_px, 400);
  const Rgb yellow = vx::kStandardColours[14], blue = vx::kStandardColours[1];
  const Rgb black = vx::kStandardColours[0];
  EXPECT_EQ(art(image, 0, 0, 8, 16, yellow, blue), kVgaA);
  std::string blank;
  for (int row = 0; row < 16; ++row) blank += "........\n";
  // The cell beside the letter must stay plain black, which shows that neither the glyph nor its
  // blue background spills over.
  EXPECT_EQ(art(image, 8, 0, 8, 16, yellow, black), blank);
  expect_pixels(image, {{0, 16, "FF5555"}, {7, 31, "FF5555"}, {639, 0, "00AAAA"}});
}

// 40 cells of 16 pixels again make 640, so cell 1 starts at x 16. The expected grid repeats each
// character of the letter and keeps single line ends, which doubles the width but not the height.
TEST_F(SnapshotPng, FortyColumnsAreDrawnTwiceAsWide) {
  Frame frame = text_frame(40);
  frame.cells[1] = {'A', 15, 0, false};
  const Image image = round_trip(frame);
  ASSERT_EQ(image.width_px, 640);
  ASSERT_EQ(image.height_px, 400);
  std::string doubled;
  for (const char* c = kVgaA; *c != '\0'; ++c) doubled += *c == '\n' ? "\n" : std::string(2, *c);
  EXPECT_EQ(art(image, 16, 0, 16, 16, vx::kStandardColours[15], vx::kStandardColours[0]), doubled);
}

TEST_F(SnapshotPng, GraphicsPixelsInTheirPaletteColours) {
  Frame frame = graphics_frame(2, 640, 200, 2);
  frame.palette[0] = {0x00, 0x00, 0x00};
  frame.palette[1] = {0x12, 0x34, 0x56};
  // A pixel's index is y * 640 + x. The neighbour at x 4 must keep colour 0, and the very last
  // pixel shows that the image is not cut short. The 200 lines are not stretched.
  frame.pixels[7 * 640 + 5] = 1;
  frame.pixels[199 * 640 + 639] = 1;
  const Image image = round_trip(frame);
  ASSERT_EQ(image.width_px, 640);
  ASSERT_EQ(image.height_px, 200);
  expect_pixels(image, {{5, 7, "123456"}, {4, 7, "000000"}, {639, 199, "123456"}});
}

TEST_F(SnapshotPng, SixteenColourModeAtItsOwnSize) {
  Frame frame = graphics_frame(9, 640, 350, 16);
  // The sixteen colours sit side by side at the start of the bottom row, so a missing last line
  // would show as well.
  for (int x = 0; x < 16; ++x) frame.pixels[349 * 640 + x] = static_cast<uint8_t>(x);
  const Image image = round_trip(frame);
  ASSERT_EQ(image.width_px, 640);
  ASSERT_EQ(image.height_px, 350);
  for (int x = 0; x < 16; ++x)
    EXPECT_EQ(hex(image.at(x, 349)), hex(vx::kStandardColours[static_cast<size_t>(x)])) << x;
}

TEST_F(SnapshotPng, WriteSnapshotWritesBothFiles) {
  Frame frame = text_frame(80);
  frame.cells[0] = {'Z', 7, 0, false};
  // The path has no extension; write_snapshot() adds .json and .png itself.
  ASSERT_TRUE(vx::write_snapshot(frame, (dir_ / "run").string()));
  std::ifstream json_file(dir_ / "run.json", std::ios::binary);
  std::stringstream json;
  json << json_file.rdbuf();
  EXPECT_EQ(json.str(), vx::snapshot_json(frame));
  const std::optional<Image> image = read_png(dir_ / "run.png");
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->width_px, 640);
}

TEST_F(SnapshotPng, UnwritablePlacesReportFailure) {
  const Frame frame = text_frame(80);
  const fs::path missing = dir_ / "no such folder" / "run";
  EXPECT_FALSE(vx::write_snapshot_png(frame, missing.string() + ".png"));
  EXPECT_FALSE(vx::write_snapshot(frame, missing.string()));
  EXPECT_FALSE(vx::write_snapshot_png(frame, dir_.string()));  // a folder's name
  // On Linux this device opens normally and then refuses the data as if the disk were full, so it
  // tests errors that appear only while writing. It is skipped where the device does not exist.
  if (fs::exists("/dev/full")) {
    EXPECT_FALSE(vx::write_snapshot_png(frame, "/dev/full"));
  }
  // The writer must not create the missing folder on its own.
  EXPECT_FALSE(fs::exists(missing.parent_path()));
}

TEST_F(SnapshotPng, AnEmptyScreenIsNoImage) {
  // With a width and height of 0 the call must fail and also leave no file behind.
  EXPECT_FALSE(vx::write_snapshot_png(graphics_frame(8, 0, 0, 16), (dir_ / "e.png").string()));
  EXPECT_FALSE(fs::exists(dir_ / "e.png"));
}

}  // namespace
