// Sixel pictures: where they go, how much of the screen they may cover, and that a change sends
// only the rows it touches.
#include "pixel_picture.h"

#include <gtest/gtest.h>

#include <string>

namespace vx::term {
namespace {

char* no_environment[] = {nullptr};
char kitty_term[] = "TERM=xterm-kitty";
char* kitty_environment[] = {kitty_term, nullptr};

Frame mode8_frame() {
  Frame frame;
  frame.mode = 8;
  frame.width_px = 640;
  frame.height_px = 200;
  frame.pixels.assign(640 * 200, 1);
  return frame;
}

void fill_rows(Frame& frame, int top, int bottom, uint8_t value) {
  for (int y = top; y <= bottom; ++y)
    for (int x = 0; x < frame.width_px; ++x) frame.pixels[y * frame.width_px + x] = value;
}

std::string render(PixelPicture& picture, const Frame& frame, const Placement& placement) {
  std::string out;
  picture.render(frame, placement, out);
  return out;
}

TEST(PixelPicture, SixelsThatScrollLeaveTheBottomRowToText) {
  PixelPicture sixel(PixelProtocol::sixel, no_environment);
  // 24 rows of any height are whole sixel bands of six pixel rows.
  EXPECT_EQ(sixel.image_rows(25, 17, 25), 24);
  EXPECT_EQ(sixel.image_rows(25, 16, 25), 24);
  // A taller terminal has room below the picture.
  EXPECT_EQ(sixel.image_rows(25, 17, 30), 25);
  // An image that ends inside a band pushes the cursor a row further: one more row is left.
  EXPECT_EQ(sixel.image_rows(19, 13, 20), 18);
  // Sixels that never scroll, and kitty images (which keep the cursor still), cover it all.
  sixel.set_sixels_scroll(false);
  EXPECT_EQ(sixel.image_rows(25, 17, 25), 25);
  PixelPicture kitty(PixelProtocol::kitty, no_environment);
  EXPECT_EQ(kitty.image_rows(25, 17, 25), 25);
}

TEST(PixelPicture, AChangeSendsOnlyTheRowsItTouches) {
  PixelPicture picture(PixelProtocol::sixel, no_environment);
  const Placement placement{80, 25, 8, 16, 24};
  Frame frame = mode8_frame();
  const std::string whole = render(picture, frame, placement);
  EXPECT_EQ(whole.rfind("\033[1H\033P", 0), 0u);
  EXPECT_NE(whole.find("\"1;1;640;384"), std::string::npos);  // 24 rows of 16 pixels
  EXPECT_EQ(render(picture, frame, placement), "");           // nothing changed
  fill_rows(frame, 16, 23, 4);                                // text row 3
  const std::string band = render(picture, frame, placement);
  EXPECT_EQ(band.rfind("\033[3H\033P", 0), 0u);
  // 16 pixel rows, made up to three whole sixel bands with transparent rows.
  EXPECT_NE(band.find("\"1;1;640;18"), std::string::npos);
}

TEST(PixelPicture, PicturesSentBeforeAreSentAgainAsTheyWere) {
  // A blinking cursor box: two states, each encoded once.
  PixelPicture picture(PixelProtocol::sixel, no_environment);
  const Placement placement{80, 25, 8, 16, 24};
  Frame off = mode8_frame();
  Frame on = off;
  fill_rows(on, 40, 47, 15);
  render(picture, off, placement);
  const std::string first_on = render(picture, on, placement);
  const std::string first_off = render(picture, off, placement);
  EXPECT_EQ(render(picture, on, placement), first_on);
  EXPECT_EQ(render(picture, off, placement), first_off);
  EXPECT_NE(first_on, first_off);
}

TEST(PixelPicture, KittyImagesReplaceEachOtherAndKeepTheCursorStill) {
  PixelPicture picture(PixelProtocol::kitty, kitty_environment);
  const Placement placement{80, 25, 8, 16, 25};
  Frame frame = mode8_frame();
  render(picture, frame, placement);
  fill_rows(frame, 16, 23, 4);
  const std::string out = render(picture, frame, placement);
  // The earlier image deleted, the whole picture again from the top-left corner.
  EXPECT_EQ(out.rfind("\033_Ga=d,d=A\033\\\033[1H", 0), 0u);
  EXPECT_NE(out.find("\033_Ga=T,C=1,"), std::string::npos);
  EXPECT_NE(out.find("c=80,r=25"), std::string::npos);
}

}  // namespace
}  // namespace vx::term
