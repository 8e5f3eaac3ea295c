// The IBM PC character shapes of code page 437, in the three cell heights of the adapters.
#pragma once

#include <cstdint>
#include <span>

namespace vx::fonts {

// The rows of the glyph of code page 437 character ch, top to bottom, one byte a row with bit 7
// the leftmost pixel. cell_height is 8 (CGA), 14 (EGA) or 16 (VGA); the span has that many rows.
std::span<const uint8_t> glyph(int cell_height, uint8_t ch);

}  // namespace vx::fonts
