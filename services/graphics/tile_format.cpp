#include "services/graphics/tile_format.h"

#include <algorithm>

namespace vx::gfx {
namespace {

constexpr unsigned bits_per_pixel(TileLayout layout) {
  return layout == TileLayout::planes4 ? 4 : layout == TileLayout::bits2 ? 2 : 1;
}

}  // namespace

TileRow decode_row(std::span<const uint8_t> tile, size_t row, TileLayout layout) {
  const size_t width = static_cast<size_t>(bytes_per_row(layout));
  auto byte = [&](size_t k) -> unsigned {
    const size_t at = row * width + k;
    return at < tile.size() ? tile[at] : 0u;
  };
  TileRow colours{};
  for (unsigned i = 0; i < 8; ++i) {
    unsigned c = 0;
    if (layout == TileLayout::planes4) {
      // One bit from each plane byte, the planes worth 1, 2, 4 and 8.
      for (unsigned plane = 0; plane < 4; ++plane) c |= ((byte(plane) >> (7 - i)) & 1u) << plane;
    } else {
      const unsigned bits = bits_per_pixel(layout);
      const unsigned pixel = i % static_cast<unsigned>(pixels_per_row(layout));
      c = (byte(0) >> (8 - bits * (pixel + 1))) & ((1u << bits) - 1);
    }
    colours[i] = static_cast<uint8_t>(c);
  }
  return colours;
}

TileRow decode_row(std::string_view tile, size_t row, TileLayout layout) {
  return decode_row(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(tile.data()), tile.size()), row,
      layout);
}

void append_row(std::string& tile, std::span<const uint8_t> colours, TileLayout layout) {
  const size_t count = std::min(colours.size(), static_cast<size_t>(pixels_per_row(layout)));
  if (layout == TileLayout::planes4) {
    for (unsigned plane = 0; plane < 4; ++plane) {
      unsigned byte = 0;
      for (size_t i = 0; i < count; ++i) byte |= ((colours[i] >> plane) & 1u) << (7 - i);
      tile += static_cast<char>(byte);
    }
    return;
  }
  const unsigned bits = bits_per_pixel(layout);
  unsigned byte = 0;
  for (size_t i = 0; i < count; ++i)
    byte |= (colours[i] & ((1u << bits) - 1)) << (8 - bits * (i + 1));
  tile += static_cast<char>(byte);
}

}  // namespace vx::gfx
