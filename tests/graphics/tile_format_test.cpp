// The tile format of each mode: rows of colours against the bytes that PAINT reads, both ways.
#include "services/graphics/tile_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vx::gfx::TileLayout;

struct RowCase {
  const char* what;
  TileLayout layout;
  std::vector<uint8_t> colours;  // the row's pixels, left to right
  std::string bytes;
};

std::vector<RowCase> row_cases() {
  return {
      {"planes: all white",
       TileLayout::planes4,
       {15, 15, 15, 15, 15, 15, 15, 15},
       "\xFF\xFF\xFF\xFF"},
      {"planes: blue, green, red, intensity from the left",
       TileLayout::planes4,
       {1, 2, 4, 8, 0, 0, 0, 0},
       "\x80\x40\x20\x10"},
      {"planes: colour 3 at the right end",
       TileLayout::planes4,
       {0, 0, 0, 0, 0, 0, 0, 3},
       std::string("\x01\x01\x00\x00", 4)},
      {"planes: light grey and yellow",
       TileLayout::planes4,
       {7, 14, 7, 14, 7, 14, 7, 14},
       "\xAA\xFF\xFF\x55"},
      {"mode 1: 0 1 2 3", TileLayout::bits2, {0, 1, 2, 3}, "\x1B"},
      {"mode 1: 3 2 1 0", TileLayout::bits2, {3, 2, 1, 0}, "\xE4"},
      {"mode 2: alternate", TileLayout::bits1, {1, 0, 1, 0, 1, 0, 1, 0}, "\xAA"},
      {"mode 2: leftmost only", TileLayout::bits1, {1, 0, 0, 0, 0, 0, 0, 0}, "\x80"},
  };
}

TEST(TileFormat, RowsOfColoursGiveThePaintBytesAndBack) {
  for (const RowCase& c : row_cases()) {
    SCOPED_TRACE(c.what);
    std::string tile;
    vx::gfx::append_row(tile, c.colours, c.layout);
    EXPECT_EQ(tile, c.bytes);
    const vx::gfx::TileRow decoded = vx::gfx::decode_row(c.bytes, 0, c.layout);
    const size_t width = c.colours.size();
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(decoded[i], c.colours[i % width]) << "pixel " << i;
  }
}

TEST(TileFormat, EveryColourAtEveryPixelComesBack) {
  for (TileLayout layout : {TileLayout::planes4, TileLayout::bits2, TileLayout::bits1}) {
    const int width = vx::gfx::pixels_per_row(layout);
    for (int pixel = 0; pixel < width; ++pixel) {
      for (int colour = 0; colour < vx::gfx::colour_count(layout); ++colour) {
        std::vector<uint8_t> row(static_cast<size_t>(width), 0);
        row[static_cast<size_t>(pixel)] = static_cast<uint8_t>(colour);
        std::string tile;
        vx::gfx::append_row(tile, row, layout);
        ASSERT_EQ(tile.size(), static_cast<size_t>(vx::gfx::bytes_per_row(layout)));
        const vx::gfx::TileRow back = vx::gfx::decode_row(tile, 0, layout);
        for (int i = 0; i < width; ++i)
          EXPECT_EQ(back[static_cast<size_t>(i)], row[static_cast<size_t>(i)])
              << "layout " << static_cast<int>(layout) << " colour " << colour << " at " << pixel;
      }
    }
  }
}

TEST(TileFormat, ColoursKeepOnlyTheBitsOfTheLayout) {
  std::string tile;
  vx::gfx::append_row(tile, std::vector<uint8_t>{7, 5, 6, 4}, TileLayout::bits2);
  EXPECT_EQ(tile, "\xD8");  // 3 1 2 0
}

TEST(TileFormat, AShortLastRowReadsAsCompletedByZeroBytes) {
  const std::string tile("\xFF\xFF\xFF\xFF\x80\x80", 6);
  EXPECT_EQ(vx::gfx::tile_rows(tile.size(), TileLayout::planes4), 2u);
  const vx::gfx::TileRow second = vx::gfx::decode_row(tile, 1, TileLayout::planes4);
  EXPECT_EQ(second, (vx::gfx::TileRow{3, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(vx::gfx::decode_row(tile, 2, TileLayout::planes4), vx::gfx::TileRow{});
}

}  // namespace
