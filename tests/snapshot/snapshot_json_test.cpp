#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/code_page.h"
#include "services/frame.h"
#include "tests/snapshot/json_reader.h"
#include "services/snapshot.h"
#include "tests/snapshot/test_frames.h"

namespace {

using vx::Frame;
using vx::TextCell;
using vx::test::parse_json;

using vx::test::graphics_frame;
using vx::test::text_frame;

TEST(SnapshotJson, TextScreen) {
  Frame frame = text_frame(3, 2);
  // The colours become one hex digit a cell: foregrounds 15, 14, 7 give "FE7", and backgrounds 1,
  // 11, 0 give "130". Character 0 comes out as a blank, and the quote and the backslash must be
  // escaped.
  frame.cells = {
      {'A', 15, 1, false},  {'"', 14, 11, true}, {0xC9, 7, 0, false},
      {'\\', 12, 4, false}, {0x00, 7, 0, false}, {0xFF, 10, 2, true},
  };
  frame.cursor_row = 2;
  frame.cursor_column = 3;
  // A background of 11 shows as 3; 0xFF is the no-break space U+00A0.
  EXPECT_EQ(vx::snapshot_json(frame),
            "{\n"
            "  \"mode\": 0,\n"
            "  \"width\": 3,\n"
            "  \"height\": 2,\n"
            "  \"cursor\": [2, 3],\n"
            "  \"text\": [\n"
            "    \"A\\\"\u2554\",\n"
            "    \"\\\\ \u00A0\"\n"
            "  ],\n"
            "  \"fg\": [\n"
            "    \"FE7\",\n"
            "    \"C7A\"\n"
            "  ],\n"
            "  \"bg\": [\n"
            "    \"130\",\n"
            "    \"402\"\n"
            "  ],\n"
            "  \"blink\": [\n"
            "    \"010\",\n"
            "    \"001\"\n"
            "  ]\n"
            "}\n");
}

TEST(SnapshotJson, GraphicsScreen) {
  // Mode 1, 4 pixels wide, 2 high, with 4 colours. A graphics frame has a palette and pixels in
  // place of the text and its attributes. Entry 0 of the palette is not set here, so the black
  // expected below comes from graphics_frame().
  Frame frame = graphics_frame(1, 4, 2, 4);
  frame.palette[1] = {0x55, 0xFF, 0xFF};
  frame.palette[2] = {0xFF, 0x55, 0xFF};
  frame.palette[3] = {0xFF, 0xFF, 0xFF};
  frame.pixels = {0, 1, 2, 3, 3, 2, 1, 0};
  // The cursor is written as given and is not limited by the picture's height of two pixels.
  frame.cursor_row = 4;
  frame.cursor_column = 1;
  EXPECT_EQ(vx::snapshot_json(frame),
            "{\n"
            "  \"mode\": 1,\n"
            "  \"width\": 4,\n"
            "  \"height\": 2,\n"
            "  \"cursor\": [4, 1],\n"
            "  \"palette\": [\n"
            "    \"000000\",\n"
            "    \"55FFFF\",\n"
            "    \"FF55FF\",\n"
            "    \"FFFFFF\"\n"
            "  ],\n"
            "  \"pixels\": [\n"
            "    \"0123\",\n"
            "    \"3210\"\n"
            "  ]\n"
            "}\n");
}

// Every character of the code page, through a reader that rejects unescaped quotes, backslashes
// and control characters: each row must come back as the characters' Unicode text.
TEST(SnapshotJson, EveryCharacterReadsBackAsItsUnicodeText) {
  Frame frame = text_frame(80, 25);
  // The 256 characters fill the first three rows and 16 cells of the fourth; the cells behind them
  // keep what text_frame() put there.
  for (size_t i = 0; i < 256; ++i) frame.cells[i].ch = static_cast<uint8_t>(i);
  const auto json = parse_json(vx::snapshot_json(frame));
  ASSERT_TRUE(json.has_value());
  EXPECT_EQ(json->keys(), (std::vector<std::string>{"mode", "width", "height", "cursor", "text",
                                                    "fg", "bg", "blink"}));
  EXPECT_EQ((*json)["width"].number, 80);
  EXPECT_EQ((*json)["height"].number, 25);
  const std::vector<std::string> text = (*json)["text"].strings();
  ASSERT_EQ(text.size(), 25u);
  for (size_t row = 0; row < 25; ++row) {
    std::string expected;
    for (size_t column = 0; column < 80; ++column)
      vx::append_cp437_utf8(expected, frame.cells[row * 80 + column].ch);
    EXPECT_EQ(text[row], expected) << "row " << row + 1;
  }
  // The loop above changed just the characters, so the attributes are still the defaults:
  // foreground 7, and 0 for background and blink. The first letter of the key picks the expected
  // digit, and the last row shows that rows are complete down to the end.
  for (const char* key : {"fg", "bg", "blink"}) {
    const std::vector<std::string> rows = (*json)[key].strings();
    ASSERT_EQ(rows.size(), 25u) << key;
    EXPECT_EQ(rows[24], std::string(80, key[0] == 'f' ? '7' : '0')) << key;
  }
}

TEST(SnapshotJson, SixteenColourGraphicsUseUpperCaseDigits) {
  Frame frame = graphics_frame(9, 16, 1, 16);
  // One pixel of each colour in a single row, so that row must list all sixteen digits in order.
  for (size_t i = 0; i < 16; ++i) frame.pixels[i] = static_cast<uint8_t>(i);
  const auto json = parse_json(vx::snapshot_json(frame));
  ASSERT_TRUE(json.has_value());
  EXPECT_EQ(json->keys(),
            (std::vector<std::string>{"mode", "width", "height", "cursor", "palette", "pixels"}));
  EXPECT_EQ((*json)["pixels"].strings(), std::vector<std::string>{"0123456789ABCDEF"});
  const std::vector<std::string> palette = (*json)["palette"].strings();
  ASSERT_EQ(palette.size(), 16u);
  // Colour 6 is the brown of the standard palette, with half the green that dark yellow would
  // have.
  EXPECT_EQ(palette[6], "AA5500");
  EXPECT_EQ(palette[14], "FFFF55");
}

// A frame shorter than its sizes says still gives a whole, valid snapshot.
TEST(SnapshotJson, MissingCellsAndPixelsReadAsBlank) {
  Frame text = text_frame(4, 2);
  // Three of eight cells are left, less than one row. The snapshot must still have two rows of
  // four, with blanks in foreground 7 where cells are missing.
  text.cells.resize(3);
  auto json = parse_json(vx::snapshot_json(text));
  ASSERT_TRUE(json.has_value());
  EXPECT_EQ((*json)["text"].strings(), (std::vector<std::string>{"    ", "    "}));
  EXPECT_EQ((*json)["fg"].strings(), (std::vector<std::string>{"7777", "7777"}));

  Frame graphics = graphics_frame(2, 3, 2, 2);
  // One pixel of six: it keeps its colour 1 and the five missing ones read as 0.
  graphics.pixels = {1};
  json = parse_json(vx::snapshot_json(graphics));
  ASSERT_TRUE(json.has_value());
  EXPECT_EQ((*json)["pixels"].strings(), (std::vector<std::string>{"100", "000"}));
  EXPECT_EQ((*json)["palette"].strings().size(), 2u);
}

}  // namespace
