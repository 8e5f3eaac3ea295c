// The tile format of PAINT in each graphics mode: how a row of pixel colours becomes the bytes
// of a tile string and back. The fill reads tiles through it, the editors write and read their
// patterns through it, so the two can never disagree about a bit.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vx::gfx {

// How a tile string's bytes map to pixels in a mode. In every layout the leftmost pixel is in
// the most significant bits.
enum class TileLayout {
  planes4,  // modes 7, 8, 9: four bit-plane bytes a row (values 1, 2, 4, 8), 8 pixels wide
  bits2,    // mode 1: one byte a row, four 2-bit pixels, leftmost in bits 7-6
  bits1,    // mode 2: one byte a row, eight 1-bit pixels, leftmost in bit 7
};

constexpr int bytes_per_row(TileLayout layout) {
  return layout == TileLayout::planes4 ? 4 : 1;
}

// The pixels of one tile row: 8, or 4 in mode 1.
constexpr int pixels_per_row(TileLayout layout) {
  return layout == TileLayout::bits2 ? 4 : 8;
}

// The colour numbers a tile pixel can hold: 0 to colour_count - 1.
constexpr int colour_count(TileLayout layout) {
  switch (layout) {
    case TileLayout::planes4:
      return 16;
    case TileLayout::bits2:
      return 4;
    case TileLayout::bits1:
      return 2;
  }
  return 16;
}

// The colours of the eight pixels of a row from a multiple of 8 on, left to right. A row of mode
// 1 is four pixels wide, so its four colours come twice.
using TileRow = std::array<uint8_t, 8>;

// Row `row` of the tile (from 0). Bytes past the end of the tile read as 0, so a short last
// row is completed by zero bytes.
TileRow decode_row(std::span<const uint8_t> tile, size_t row, TileLayout layout);
TileRow decode_row(std::string_view tile, size_t row, TileLayout layout);

// The rows a tile of that many bytes has, a short last row counted.
constexpr size_t tile_rows(size_t tile_bytes, TileLayout layout) {
  const size_t per_row = static_cast<size_t>(bytes_per_row(layout));
  return (tile_bytes + per_row - 1) / per_row;
}

// Appends the bytes of one row to a tile string. `colours` holds the row's pixels_per_row
// colours, left to right; only the bits the layout keeps of each are used.
void append_row(std::string& tile, std::span<const uint8_t> colours, TileLayout layout);

}  // namespace vx::gfx
