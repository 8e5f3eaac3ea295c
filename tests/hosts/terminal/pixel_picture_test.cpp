// Sixel and kitty pictures: where they go, how much of the screen they may cover, that a change
// sends only the rows it touches, and that kitty images decode to the frame's pixels.
#include "services/hosts/terminal/pixel_picture.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/hosts/terminal/kitty_model.h"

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

// What the kitty screen must show of the frame: each terminal pixel the frame pixel under its
// centre (nearest neighbour).
void expect_shows(const test::KittyScreen& screen, const Frame& frame, const Placement& placement) {
  const int width = placement.columns * placement.cell_width;
  const int height = placement.image_rows * placement.cell_height;
  const int total = placement.rows * placement.cell_height;
  int wrong = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Rgb& c = frame.palette[frame.pixel((2 * x + 1) * frame.width_px / (2 * width),
                                               (2 * y + 1) * frame.height_px / (2 * total))];
      const long expected = c.r << 16 | c.g << 8 | c.b;
      if (screen.pixel(x, y, placement.cell_height) != expected && ++wrong < 5)
        ADD_FAILURE() << "pixel " << x << "," << y;
    }
  }
  EXPECT_EQ(wrong, 0);
}

// A cursor box of the editors: a frame of white lines around a cell.
void draw_box(Frame& frame, int left, int top, int right, int bottom, uint8_t value) {
  for (int x = left; x <= right; ++x)
    frame.pixels[top * frame.width_px + x] = frame.pixels[bottom * frame.width_px + x] = value;
  for (int y = top; y <= bottom; ++y)
    frame.pixels[y * frame.width_px + left] = frame.pixels[y * frame.width_px + right] = value;
}

Frame striped_frame() {
  Frame frame = mode8_frame();
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 640; ++x)
      frame.pixels[y * 640 + x] = static_cast<uint8_t>((x / 3 + y) % 16);
  return frame;
}

TEST(PixelPicture, KittyPicturesAreSentCompressedAndOnlyWhenChanged) {
  PixelPicture picture(PixelProtocol::kitty, kitty_environment);
  const Placement placement{80, 25, 8, 16, 25};
  Frame frame = striped_frame();
  const std::string whole = render(picture, frame, placement);
  const std::vector<test::KittyCommand> sent = test::kitty_commands(whole);
  ASSERT_EQ(sent.size(), 1u);
  // The whole picture at the terminal's pixels over 80 x 25 cells, from the top-left corner.
  EXPECT_EQ(sent[0].keys.at("a"), "T");
  EXPECT_EQ(sent[0].cursor_row, 1);
  EXPECT_EQ(sent[0].number("s"), 640);
  EXPECT_EQ(sent[0].number("v"), 400);
  EXPECT_EQ(sent[0].number("c"), 80);
  EXPECT_EQ(sent[0].number("r"), 25);
  // Compressed: far below the 768,000 bytes of its pixels.
  EXPECT_LT(whole.size(), 100000u);
  test::KittyScreen screen;
  screen.apply(whole);
  expect_shows(screen, frame, placement);
  EXPECT_EQ(render(picture, frame, placement), "");
}

TEST(PixelPicture, AKittyBlinkSendsOnlyTheRowsItTouchesAndThenNoPixelsAtAll) {
  PixelPicture picture(PixelProtocol::kitty, kitty_environment);
  const Placement placement{80, 25, 8, 16, 25};
  Frame off = striped_frame();
  Frame on = off;
  draw_box(on, 80, 20, 96, 28, 15);  // cell rows 3 and 4 (pixel rows 16 to 31)
  test::KittyScreen screen;
  screen.apply(render(picture, off, placement));

  const std::string first_on = render(picture, on, placement);
  const std::vector<test::KittyCommand> band = test::kitty_commands(first_on);
  ASSERT_EQ(band.size(), 1u);
  EXPECT_EQ(band[0].keys.at("a"), "T");
  EXPECT_EQ(band[0].cursor_row, 3);
  EXPECT_EQ(band[0].number("r"), 2);
  EXPECT_EQ(band[0].number("v"), 32);
  screen.apply(first_on);
  expect_shows(screen, on, placement);

  // Off again: the band is taken away, and the picture under it shows.
  const std::string first_off = render(picture, off, placement);
  EXPECT_EQ(first_off.find("a=T"), std::string::npos) << first_off;
  screen.apply(first_off);
  expect_shows(screen, off, placement);

  // And on: the band kept by the terminal is placed again.
  const std::string second_on = render(picture, on, placement);
  const std::vector<test::KittyCommand> put = test::kitty_commands(second_on);
  ASSERT_EQ(put.size(), 1u);
  EXPECT_EQ(put[0].keys.at("a"), "p");
  EXPECT_EQ(put[0].keys.at("i"), band[0].keys.at("i"));
  EXPECT_LT(second_on.size(), 100u);
  screen.apply(second_on);
  expect_shows(screen, on, placement);
  EXPECT_EQ(render(picture, on, placement), "");
}

TEST(PixelPicture, KittyImagesShowEveryFrameOfAnEditingRun) {
  // Boxes moving, blinking, areas filled, a new palette: after each frame the screen shows it,
  // and the terminal holds a bounded number of images.
  PixelPicture picture(PixelProtocol::kitty, kitty_environment);
  const Placement placement{80, 25, 10, 20, 25};
  Frame frame = striped_frame();
  test::KittyScreen screen;
  std::vector<Frame> frames;
  for (int step = 0; step < 40; ++step) {
    Frame next = frame;
    const int cell = (step * 7) % 24;
    if (step % 2) draw_box(next, 8 * cell, 8 * cell, 8 * cell + 16, 8 * cell + 10, 15);
    if (step % 5 == 4) fill_rows(frame, 8 * cell, 8 * cell + 3, static_cast<uint8_t>(step % 16));
    if (step == 25) fill_rows(frame, 0, 199, 2);
    if (step == 30) frame.palette[2] = Rgb{1, 2, 3};
    frames.push_back(next);
    frames.push_back(frame);
  }
  for (size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE(i);
    screen.apply(render(picture, frames[i], placement));
    expect_shows(screen, frames[i], placement);
    EXPECT_LE(screen.images(), 10u);
  }
  // Leaving: what is kept goes, what shows stays; clearing takes everything away.
  std::string out;
  picture.append_release(out);
  screen.apply(out);
  expect_shows(screen, frames.back(), placement);
  EXPECT_EQ(screen.images(), screen.placements());
  out.clear();
  picture.append_clear(out);
  screen.apply(out);
  EXPECT_EQ(screen.images(), 0u);
  EXPECT_EQ(screen.placements(), 0u);
}

}  // namespace
}  // namespace vx::term
