#include "services/fonts/fonts.h"

#include "services/fonts/glyph_tables.h"

namespace vx::fonts {

namespace {

std::span<const uint8_t> rows_of(std::span<const uint8_t> table, int cell_height, uint8_t ch) {
  const size_t height = static_cast<size_t>(cell_height);
  return table.subspan(ch * height, height);
}

}  // namespace

// A height that no adapter has gives an empty span, so a caller drawing it draws nothing.
std::span<const uint8_t> glyph(int cell_height, uint8_t ch) {
  switch (cell_height) {
    case 8:
      return rows_of(kGlyphs8x8, 8, ch);
    case 14:
      return rows_of(kGlyphs8x14, 14, ch);
    case 16:
      return rows_of(kGlyphs8x16, 16, ch);
    default:
      return {};
  }
}

}  // namespace vx::fonts
