// Finds the character of the PC's font whose glyph sets exactly the given pixels, so that text
// written on a graphics screen can be shown as text where the terminal shows no pixels.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>

namespace vx::term {

class GlyphMatcher {
 public:
  // For cells of 8 x cell_height pixels (8 or 14, the graphics modes' cells).
  explicit GlyphMatcher(int cell_height);
  int cell_height() const { return cell_height_; }
  // rows: cell_height bytes, bit 7 the leftmost pixel. Blank and full cells match nothing, as
  // they are no text.
  std::optional<uint8_t> match(std::span<const uint8_t> rows) const;

 private:
  int cell_height_;
  std::unordered_map<std::string, uint8_t> by_shape_;
};

}  // namespace vx::term
