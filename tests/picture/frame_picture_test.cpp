// The picture of text and graphics frames in each pixel format: glyphs, colours, blink and
// cursor; and the live picture that redraws only the rows that changed.
#include "services/picture/frame_picture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace vx::picture {
namespace {

constexpr Format kFormats[] = {Format::rgb, Format::argb32, Format::rgba};

const char* name_of(Format format) {
  switch (format) {
    case Format::rgb:
      return "rgb";
    case Format::argb32:
      return "argb32";
    case Format::rgba:
      return "rgba";
  }
  return "?";
}

// A pixel of the picture read back as a colour; a pixel of no colour of the format (a wrong
// alpha, say) reads as an impossible value.
struct Shown {
  Rgb rgb;
  bool well_formed = true;
  friend bool operator==(const Shown&, const Shown&) = default;
};

Shown pixel_of(const Pixels& picture, int x, int y) {
  const int bytes = bytes_per_pixel(picture.format);
  const uint8_t* p = &picture.bytes[(static_cast<size_t>(y) * picture.size.width_px + x) * bytes];
  switch (picture.format) {
    case Format::rgb:
      return {{p[0], p[1], p[2]}};
    case Format::rgba:
      return {{p[0], p[1], p[2]}, p[3] == 0xFF};
    case Format::argb32: {
      uint32_t word;
      std::memcpy(&word, p, sizeof word);
      return {{static_cast<uint8_t>(word >> 16), static_cast<uint8_t>(word >> 8),
               static_cast<uint8_t>(word)},
              (word >> 24) == 0xFF};
    }
  }
  return {{}, false};
}

Frame text_frame(int columns) {
  Frame frame;
  frame.mode = 0;
  frame.columns = columns;
  frame.rows = 25;
  frame.cells.assign(static_cast<size_t>(columns) * 25, TextCell{});
  return frame;
}

TextCell& cell(Frame& frame, int row, int column) {
  return frame.cells[static_cast<size_t>((row - 1) * frame.columns + column - 1)];
}

Frame graphics_frame(int mode, int width, int height) {
  Frame frame;
  frame.mode = mode;
  frame.width_px = width;
  frame.height_px = height;
  frame.pixels.assign(static_cast<size_t>(width) * height, 0);
  return frame;
}

Shown standard(int colour) {
  return {kStandardColours[static_cast<size_t>(colour)]};
}

// The pixels of a rectangle as text: '#' for colour `ink`, '.' for `paper`, '?' for anything
// else.
std::vector<std::string> grid(const Pixels& picture, int x, int y, int w, int h, Shown ink,
                              Shown paper) {
  std::vector<std::string> rows;
  for (int j = y; j < y + h; ++j) {
    std::string row;
    for (int i = x; i < x + w; ++i) {
      const Shown p = pixel_of(picture, i, j);
      row += p == ink ? '#' : p == paper ? '.' : '?';
    }
    rows.push_back(row);
  }
  return rows;
}

TEST(Encode, EachFormatHoldsTheColourInItsOwnOrder) {
  const Rgb colour{0x12, 0x34, 0x56};
  EXPECT_EQ(encode(colour, Format::rgb), (Encoded{0x12, 0x34, 0x56, 0}));
  EXPECT_EQ(encode(colour, Format::rgba), (Encoded{0x12, 0x34, 0x56, 0xFF}));
  uint32_t word;
  const Encoded argb = encode(colour, Format::argb32);
  std::memcpy(&word, argb.data(), sizeof word);
  EXPECT_EQ(word, 0xFF123456u);
  EXPECT_EQ(argb32_of(colour), 0xFF123456u);
}

TEST(DrawPicture, TextIsTheVgaGlyphsInTheCellsColours) {
  Frame frame = text_frame(80);
  cell(frame, 2, 3) = TextCell{'A', 14, 1, false};
  for (const Format format : kFormats) {
    SCOPED_TRACE(name_of(format));
    const Pixels picture = draw_picture(frame, BlinkPhase{}, format);
    ASSERT_EQ(picture.size, (PictureSize{640, 400}));
    ASSERT_EQ(picture.bytes.size(), size_t{640} * 400 * bytes_per_pixel(format));
    // Row 2, column 3: x 16..23, y 16..31; one pixel of the neighbouring cells on each side.
    EXPECT_EQ(grid(picture, 15, 16, 10, 16, standard(14), standard(1)),
              (std::vector<std::string>{
                  "?........?", "?........?", "?...#....?", "?..###...?", "?.##.##..?",
                  "?##...##.?", "?##...##.?", "?#######.?", "?##...##.?", "?##...##.?",
                  "?##...##.?", "?##...##.?", "?........?", "?........?", "?........?",
                  "?........?",
              }));
    EXPECT_EQ(pixel_of(picture, 15, 16), standard(0));  // the blank cell beside it: black
    EXPECT_EQ(pixel_of(picture, 639, 399), standard(0));
  }
}

TEST(DrawPicture, FortyColumnCellsAreSixteenPixelsWide) {
  Frame frame = text_frame(40);
  cell(frame, 1, 2) = TextCell{219, 4, 0, false};  // the full block
  for (const Format format : kFormats) {
    SCOPED_TRACE(name_of(format));
    const Pixels picture = draw_picture(frame, BlinkPhase{}, format);
    ASSERT_EQ(picture.size.width_px, 640);
    EXPECT_EQ(grid(picture, 14, 0, 20, 1, standard(4), standard(0)),
              (std::vector<std::string>{"..################.."}));
  }
}

struct BlinkCase {
  const char* name;
  uint8_t ch;
  bool blink;
  bool cursor_visible;
  BlinkPhase phase;
  std::vector<std::string> expected;  // the cell at row 1, column 1, '#' foreground
};

TEST(DrawPicture, BlinkingCellsAndTheUnderlineCursorFollowThePhase) {
  const std::vector<std::string> block(16, "########");
  const std::vector<std::string> empty(16, "........");
  std::vector<std::string> underline = empty;
  underline[13] = underline[14] = "########";  // scan lines 13 and 14, as the VGA BIOS sets them
  const uint8_t full = 219, blank = ' ';
  const BlinkCase cases[] = {
      {"steady cell", full, false, false, {false, false}, block},
      {"blinking cell, on", full, true, false, {true, true}, block},
      {"blinking cell, off", full, true, false, {false, true}, empty},
      {"cursor, on", blank, false, true, {true, true}, underline},
      {"cursor, off", blank, false, true, {true, false}, empty},
      {"cursor in the steady phase", blank, false, true, kSteadyPhase, empty},
      {"no cursor", blank, false, false, {true, true}, empty},
  };
  for (const Format format : kFormats) {
    for (const BlinkCase& c : cases) {
      SCOPED_TRACE(std::string(name_of(format)) + ": " + c.name);
      Frame frame = text_frame(80);
      cell(frame, 1, 1) = TextCell{c.ch, 12, 2, c.blink};
      frame.cursor_visible = c.cursor_visible;
      frame.cursor_row = 1;
      frame.cursor_column = 1;
      const Pixels picture = draw_picture(frame, c.phase, format);
      EXPECT_EQ(grid(picture, 0, 0, 8, 16, standard(12), standard(2)), c.expected);
    }
  }
}

TEST(DrawPicture, CursorPastTheLastColumnStaysOnTheScreen) {
  Frame frame = text_frame(80);
  frame.cursor_visible = true;
  frame.cursor_row = 25;
  frame.cursor_column = 81;
  const Pixels picture = draw_picture(frame, BlinkPhase{}, Format::rgb);
  EXPECT_EQ(pixel_of(picture, 639, 24 * 16 + 13), standard(7));
}

TEST(DrawPicture, GraphicsPixelsTakeTheColoursShown) {
  Frame frame = graphics_frame(1, 4, 2);
  frame.pixels = {0, 1, 2, 3, 3, 2, 1, 0x13};  // only the low four bits count
  frame.palette[0] = kStandardColours[1];
  frame.palette[1] = kStandardColours[11];
  frame.palette[2] = kStandardColours[13];
  frame.palette[3] = kStandardColours[15];
  const int expected[2][4] = {{1, 11, 13, 15}, {15, 13, 11, 15}};
  for (const Format format : kFormats) {
    SCOPED_TRACE(name_of(format));
    const Pixels picture = draw_picture(frame, BlinkPhase{}, format);
    ASSERT_EQ(picture.size, (PictureSize{4, 2}));
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 4; ++x)
        EXPECT_EQ(pixel_of(picture, x, y), standard(expected[y][x])) << x << "," << y;
  }
}

TEST(DrawPicture, AFrameThatDoesNotHoldTogetherDrawsNothingRatherThanCrash) {
  Frame graphics = graphics_frame(8, 640, 200);
  graphics.pixels.clear();
  EXPECT_EQ(draw_picture(graphics, BlinkPhase{}, Format::rgba).size, PictureSize{});
  EXPECT_EQ(draw_picture(graphics_frame(8, 0, 0), BlinkPhase{}, Format::rgba).size,
            PictureSize{});
  Frame wide = text_frame(81);
  EXPECT_EQ(draw_picture(wide, BlinkPhase{}, Format::rgba).size, PictureSize{});
  // Cells missing from a text grid show as blanks.
  Frame text = text_frame(80);
  text.cells.resize(10);
  const Pixels picture = draw_picture(text, BlinkPhase{}, Format::rgba);
  ASSERT_EQ(picture.size, (PictureSize{640, 400}));
  EXPECT_EQ(pixel_of(picture, 639, 399), standard(0));
}

// ---- The live picture ------------------------------------------------------------------------

// What the live picture holds, as a picture of its own.
Pixels held(const LivePicture& live) {
  Pixels out;
  out.size = live.size();
  out.format = live.format();
  out.bytes.assign(live.pixels(), live.pixels() + live.stride_bytes() * live.size().height_px);
  return out;
}

struct Step {
  const char* name;
  void (*change)(Frame&, BlinkPhase&);
  Rows expected;
};

TEST(LivePicture, DrawsOnlyTheRowsThatChangedAndAlwaysHoldsTheWholePicture) {
  const Step text_steps[] = {
      {"the first picture: all of it", [](Frame&, BlinkPhase&) {}, {0, 400}},
      {"nothing changed", [](Frame&, BlinkPhase&) {}, {}},
      {"a cell of row 3", [](Frame& f, BlinkPhase&) { cell(f, 3, 10).ch = 'x'; }, {32, 48}},
      {"cells of rows 2 and 5: the rows between",
       [](Frame& f, BlinkPhase&) {
         cell(f, 2, 1).fg = 4;
         cell(f, 5, 80).bg = 1;
       },
       {16, 80}},
      {"a blinking cell appears on row 7",
       [](Frame& f, BlinkPhase&) { cell(f, 7, 1) = TextCell{'B', 7, 0, true}; },
       {96, 112}},
      {"the characters turn off: the blinking row",
       [](Frame&, BlinkPhase& p) { p.characters_on = false; },
       {96, 112}},
      {"the cursor shows on row 25",
       [](Frame& f, BlinkPhase&) {
         f.cursor_visible = true;
         f.cursor_row = 25;
       },
       {384, 400}},
      {"the cursor turns off", [](Frame&, BlinkPhase& p) { p.cursor_on = false; }, {384, 400}},
      {"it moves while off: nothing to draw", [](Frame& f, BlinkPhase&) { f.cursor_row = 24; },
       {}},
      {"it turns on again, on row 24", [](Frame&, BlinkPhase& p) { p.cursor_on = true; },
       {368, 384}},
      {"it moves to row 1 while on: both rows",
       [](Frame& f, BlinkPhase&) { f.cursor_row = 1; },
       {0, 384}},
      {"40 columns: all", [](Frame& f, BlinkPhase&) { f = text_frame(40); }, {0, 400}},
  };
  const Step graphics_steps[] = {
      {"the first picture", [](Frame&, BlinkPhase&) {}, {0, 200}},
      {"a pixel of row 7", [](Frame& f, BlinkPhase&) { f.pixels[7 * 640 + 3] = 5; }, {7, 8}},
      {"the phase means nothing here",
       [](Frame&, BlinkPhase& p) { p = BlinkPhase{false, false}; },
       {}},
      {"pixels of rows 10 and 199",
       [](Frame& f, BlinkPhase&) {
         f.pixels[10 * 640] = 1;
         f.pixels[199 * 640 + 639] = 2;
       },
       {10, 200}},
      {"a colour of the palette: all", [](Frame& f, BlinkPhase&) { f.palette[5] = {1, 2, 3}; },
       {0, 200}},
      {"another mode of the same size: all", [](Frame& f, BlinkPhase&) { f.mode = 8; },
       {0, 200}},
      {"a taller screen: all", [](Frame& f, BlinkPhase&) { f = graphics_frame(9, 640, 350); },
       {0, 350}},
      {"a text screen: all", [](Frame& f, BlinkPhase&) { f = text_frame(80); }, {0, 400}},
  };
  struct Run {
    const char* name;
    Frame start;
    const Step* steps;
    size_t count;
  };
  const Run runs[] = {
      {"text", text_frame(80), text_steps, std::size(text_steps)},
      {"graphics", graphics_frame(2, 640, 200), graphics_steps, std::size(graphics_steps)},
  };
  for (const Format format : kFormats) {
    for (const Run& run : runs) {
      LivePicture live(format);
      Frame frame = run.start;
      BlinkPhase phase;
      for (size_t i = 0; i < run.count; ++i) {
        const Step& step = run.steps[i];
        SCOPED_TRACE(std::string(name_of(format)) + ", " + run.name + ": " + step.name);
        step.change(frame, phase);
        EXPECT_EQ(live.update(frame, phase), step.expected);
        const Pixels whole = draw_picture(frame, phase, format);
        ASSERT_EQ(live.size(), whole.size);
        EXPECT_TRUE(held(live).bytes == whole.bytes) << "the live picture differs from a whole one";
      }
    }
  }
}

}  // namespace
}  // namespace vx::picture
