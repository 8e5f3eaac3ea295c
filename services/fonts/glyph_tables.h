// The glyph tables that fontgen writes at build time, one per cell height.
#pragma once

#include <array>
#include <cstdint>

namespace vx::fonts {

// 256 glyphs of code page 437, each cell_height rows of one byte, bit 7 the leftmost pixel.
template <int cell_height>
using GlyphTable = std::array<uint8_t, 256 * cell_height>;

extern const GlyphTable<8> kGlyphs8x8;
extern const GlyphTable<14> kGlyphs8x14;
extern const GlyphTable<16> kGlyphs8x16;

}  // namespace vx::fonts
