// The picture of text and graphics frames: glyphs, colours, blink and cursor.
#include "services/hosts/window/frame_image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vx::window {
namespace {

// Builds a mode 0 frame whose cell count fits its size, 2000 cells for 80 columns and 1000 for 40.
// A test that changes columns, rows or cells alone breaks that match.
Frame text_frame(int columns) {
  Frame frame;
  frame.mode = 0;
  frame.columns = columns;
  frame.rows = 25;
  frame.cells.assign(static_cast<size_t>(columns) * 25, TextCell{});
  return frame;
}

// Row and column count from 1 and cells lie row by row, so in 80 columns row 2, column 3 is index
// 82. Nothing is range-checked, and the reference dies when cells is resized.
TextCell& cell(Frame& frame, int row, int column) {
  return frame.cells[static_cast<size_t>((row - 1) * frame.columns + column - 1)];
}

// Goes through argb_of because images hold ARGB values, not colour numbers. The index is
// unchecked.
uint32_t standard(int colour) {
  return argb_of(kStandardColours[colour]);
}

// The pixels of a rectangle as text: '#' for colour `ink`, '.' for `paper`, '?' for anything else.
std::vector<std::string> grid(const Image& image, int x, int y, int w, int h, uint32_t ink,
                              uint32_t paper) {
  std::vector<std::string> rows;
  for (int j = y; j < y + h; ++j) {
    std::string row;
    for (int i = x; i < x + w; ++i) {
      uint32_t p = image.at(i, j);
      // Ink is tested first, so ink and paper must differ or background would read as '#'.
      row += p == ink ? '#' : p == paper ? '.' : '?';
    }
    rows.push_back(row);
  }
  return rows;
}

TEST(DrawFrame, TextIsTheVgaGlyphsInTheCellsColours) {
  Frame frame = text_frame(80);
  cell(frame, 2, 3) = TextCell{'A', 14, 1, false};
  Image image;
  draw_frame(frame, BlinkPhase{}, image);
  // 80 cells of 8 pixels by 25 rows of 16 scan lines. ASSERT ends the test on a wrong size, before
  // grid reads pixels that may not exist.
  ASSERT_EQ(image.width_px, 640);
  ASSERT_EQ(image.height_px, 400);
  // Row 2, column 3: x 16..23, y 16..31; one pixel of the neighbouring cells on each side.
  EXPECT_EQ(grid(image, 15, 16, 10, 16, standard(14), standard(1)), (std::vector<std::string>{
                                                                        "?........?",
                                                                        "?........?",
                                                                        "?...#....?",
                                                                        "?..###...?",
                                                                        "?.##.##..?",
                                                                        "?##...##.?",
                                                                        "?##...##.?",
                                                                        "?#######.?",
                                                                        "?##...##.?",
                                                                        "?##...##.?",
                                                                        "?##...##.?",
                                                                        "?##...##.?",
                                                                        "?........?",
                                                                        "?........?",
                                                                        "?........?",
                                                                        "?........?",
                                                                    }));
  EXPECT_EQ(image.at(15, 16), standard(0));  // the blank cell beside it: black
}

TEST(DrawFrame, FortyColumnCellsAreSixteenPixelsWide) {
  Frame frame = text_frame(40);
  cell(frame, 1, 2) = TextCell{219, 4, 0, false};  // the full block
  Image image;
  draw_frame(frame, BlinkPhase{}, image);
  ASSERT_EQ(image.width_px, 640);
  // Column 2 covers x 16..31, so the strip from x 14 holds two pixels of each neighbour. Those are
  // black like the cell's own background and read '.', not '?'.
  EXPECT_EQ(grid(image, 14, 0, 20, 1, standard(4), standard(0)),
            (std::vector<std::string>{"..################.."}));
}

struct BlinkCase {
  const char* name;
  uint8_t ch;
  bool blink;
  bool cursor_visible;
  // The first flag shows blinking characters, the second the cursor.
  BlinkPhase phase;
  std::vector<std::string> expected;  // the cell at row 1, column 1, '#' foreground
};

TEST(DrawFrame, BlinkingCellsAndTheUnderlineCursorFollowThePhase) {
  const std::vector<std::string> block(16, "########");
  const std::vector<std::string> empty(16, "........");
  std::vector<std::string> underline = empty;
  underline[13] = underline[14] = "########";  // scan lines 13 and 14, as the VGA BIOS sets them
  const uint8_t full = 219, blank = ' ';
  // Each "off" case clears only the flag under test and leaves the other set, so swapped flags
  // would fail. The steady cell must show with both clear.
  const BlinkCase cases[] = {
      {"steady cell", full, false, false, {false, false}, block},
      {"blinking cell, on", full, true, false, {true, true}, block},
      {"blinking cell, off", full, true, false, {false, true}, empty},
      {"cursor, on", blank, false, true, {true, true}, underline},
      {"cursor, off", blank, false, true, {true, false}, empty},
      {"no cursor", blank, false, false, {true, true}, empty},
  };
  for (const BlinkCase& c : cases) {
    SCOPED_TRACE(c.name);
    Frame frame = text_frame(80);
    // The cursor cases expect '#' in colour 12, so the cursor must take the foreground of the cell
    // it stands on.
    cell(frame, 1, 1) = TextCell{c.ch, 12, 2, c.blink};
    frame.cursor_visible = c.cursor_visible;
    frame.cursor_row = 1;
    frame.cursor_column = 1;
    Image image;
    draw_frame(frame, c.phase, image);
    EXPECT_EQ(grid(image, 0, 0, 8, 16, standard(12), standard(2)), c.expected);
  }
}

TEST(DrawFrame, CursorPastTheLastColumnStaysOnTheScreen) {
  Frame frame = text_frame(80);
  frame.cursor_visible = true;
  frame.cursor_row = 25;
  // One past the last of 80 columns; the cursor must be drawn in column 80 instead.
  frame.cursor_column = 81;
  Image image;
  draw_frame(frame, BlinkPhase{}, image);
  // The last pixel across, on the cursor's first scan line in row 25: 24 * 16 + 13 = 397. Colour 7
  // was never set here, so it comes from the default cell.
  EXPECT_EQ(image.at(639, 24 * 16 + 13), standard(7));
}

TEST(DrawFrame, GraphicsPixelsTakeTheColoursShown) {
  Frame frame;
  frame.mode = 1;
  frame.width_px = 4;
  frame.height_px = 2;
  // Palette indexes row by row; the second row is reversed, so mixed-up rows would show.
  frame.pixels = {0, 1, 2, 3, 3, 2, 1, 0};
  frame.palette[0] = kStandardColours[1];
  frame.palette[1] = kStandardColours[11];
  frame.palette[2] = kStandardColours[13];
  frame.palette[3] = kStandardColours[15];
  Image image;
  draw_frame(frame, BlinkPhase{}, image);
  ASSERT_EQ(image.width_px, 4);
  ASSERT_EQ(image.height_px, 2);
  // Standard colour numbers after the palette: pixel value 2 goes through palette[2] to colour 13.
  const int expected[2][4] = {{1, 11, 13, 15}, {15, 13, 11, 1}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(image.at(x, y), standard(expected[y][x])) << x << "," << y;
}

TEST(DrawFrame, AFrameThatDoesNotHoldTogetherDrawsNothingRatherThanCrash) {
  Frame graphics;
  graphics.mode = 8;
  graphics.width_px = 640;
  graphics.height_px = 200;  // but no pixels
  Image image;
  draw_frame(graphics, BlinkPhase{}, image);
  EXPECT_EQ(image.width_px, 0);
  Frame text = text_frame(80);
  // Ten cells where 80 by 25 needs 2000. Unlike the graphics frame above, this one must still give
  // a readable black pixel.
  text.cells.resize(10);
  draw_frame(text, BlinkPhase{}, image);
  EXPECT_EQ(image.at(0, 0), standard(0));
}

// Pacing takes these flags: with both false, a screen already shown gives wait_us -1, so a flag
// set needlessly would keep waking the host.
TEST(BlinksOf, OnlyWhatChangesThePicture) {
  Frame frame = text_frame(80);
  EXPECT_FALSE(blinks_of(frame).characters);
  EXPECT_FALSE(blinks_of(frame).cursor);
  // One blinking cell among 2000 is enough to set the flag.
  cell(frame, 5, 5).blink = true;
  frame.cursor_visible = true;
  EXPECT_TRUE(blinks_of(frame).characters);
  EXPECT_TRUE(blinks_of(frame).cursor);
  // The blinking cell and the visible cursor stay set, so the mode alone must turn both answers
  // false.
  frame.mode = 8;  // graphics modes have neither
  EXPECT_FALSE(blinks_of(frame).characters);
  EXPECT_FALSE(blinks_of(frame).cursor);
}

}  // namespace
}  // namespace vx::window
