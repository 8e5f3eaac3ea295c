#include "tests/graphics/reference_fill.h"

#include <deque>
#include <vector>

namespace vx::gfx::testing {
namespace {

int row_bytes(TileLayout layout) {
  return layout == TileLayout::planes4 ? 4 : 1;
}

int row_count(std::span<const uint8_t> tile, TileLayout layout) {
  const int b = row_bytes(layout);
  // Rounds up, so 17 bytes at 4 a row give (17 + 3) / 4 = 5 rows. An empty tile would give 0,
  // which the callers cannot use as a divisor.
  return (static_cast<int>(tile.size()) + b - 1) / b;
}

// Byte k of row `row`; the bytes after the end of the string are the zero bytes that complete a
// short last row.
unsigned tile_byte(std::span<const uint8_t> tile, TileLayout layout, int row, int k) {
  const size_t at = static_cast<size_t>(row * row_bytes(layout) + k);
  return at < tile.size() ? tile[at] : 0;
}

// Whether the tile row of line y is all zero bytes, or the background's first row (zero bytes
// past its end).
bool background_row(std::span<const uint8_t> tile, std::span<const uint8_t> background,
                    TileLayout layout, int y) {
  const int row = y % row_count(tile, layout);
  bool zero = true, as_background = true;
  for (int k = 0; k < row_bytes(layout); ++k) {
    zero = zero && tile_byte(tile, layout, row, k) == 0;
    as_background = as_background && tile_byte(tile, layout, row, k) == tile_byte(background, layout, 0, k);
  }
  return zero || as_background;
}

struct Run {
  int y, left, right;
  bool carries;
};

class ReferenceFill {
 public:
  ReferenceFill(Plane& plane, const Rect& clip, std::span<const uint8_t> tile, TileLayout layout,
                uint8_t border, std::span<const uint8_t> background)
      : plane_(plane),
        clip_(clip),
        tile_(tile),
        background_(background),
        layout_(layout),
        border_(border),
        painted_(static_cast<size_t>(plane.width) * static_cast<size_t>(plane.height)) {}

  void run(int x, int y) {
    if (!clip_.contains(x, y) || plane_.at(x, y) == border_) return;
    Run start = run_through(x, y);
    paint(start);
    start.carries = true;  // the start run carries both ways, changed or not
    queue_.push_back(start);
    while (!queue_.empty()) {
      const Run from = queue_.front();
      queue_.pop_front();
      if (!from.carries) continue;
      for (int y_next : {from.y - 1, from.y + 1}) {
        if (y_next < clip_.top || y_next > clip_.bottom) continue;
        for (int x_next = from.left; x_next <= from.right; ++x_next) {
          if (plane_.at(x_next, y_next) == border_ || painted(x_next, y_next)) continue;
          Run next = run_through(x_next, y_next);
          const bool changed = paint(next);
          next.carries = changed || background_row(tile_, background_, layout_, y_next);
          queue_.push_back(next);
        }
      }
    }
  }

 private:
  // The run of non-border pixels inside the clip that holds (x, y), as the screen is now.
  Run run_through(int x, int y) const {
    Run r{y, x, x, false};
    while (r.left - 1 >= clip_.left && plane_.at(r.left - 1, y) != border_) --r.left;
    while (r.right + 1 <= clip_.right && plane_.at(r.right + 1, y) != border_) ++r.right;
    return r;
  }

  bool paint(const Run& r) {
    bool changed = false;
    for (int x = r.left; x <= r.right; ++x) {
      const uint8_t colour = tile_colour(tile_, layout_, x, r.y);
      // Compared before the write, which would otherwise hide the change.
      changed = changed || plane_.at(x, r.y) != colour;
      plane_.at(x, r.y) = colour;
      painted_[index(x, r.y)] = true;
    }
    return changed;
  }

  bool painted(int x, int y) const { return painted_[index(x, y)]; }
  size_t index(int x, int y) const { return static_cast<size_t>(y * plane_.width + x); }

  Plane& plane_;
  Rect clip_;
  std::span<const uint8_t> tile_;
  std::span<const uint8_t> background_;
  TileLayout layout_;
  uint8_t border_;
  std::vector<bool> painted_;
  std::deque<Run> queue_;
};

}  // namespace

uint8_t tile_colour(std::span<const uint8_t> tile, TileLayout layout, int x, int y) {
  const int row = y % row_count(tile, layout);
  switch (layout) {
    case TileLayout::planes4: {
      unsigned colour = 0;
      // Byte k of the row holds bit k of the colour: bytes 255, 255, 0, 0 give 1 + 2 = 3.
      for (int plane = 0; plane < 4; ++plane)
        if (tile_byte(tile, layout, row, plane) & (0x80u >> (x % 8))) colour += 1u << plane;
      return static_cast<uint8_t>(colour);
    }
    case TileLayout::bits2:
      // For byte 0b00011011 and x = 5, x % 4 = 1 gives a shift of 4 and colour 1.
      return static_cast<uint8_t>((tile_byte(tile, layout, row, 0) >> (6 - 2 * (x % 4))) & 3);
    case TileLayout::bits1:
      return static_cast<uint8_t>((tile_byte(tile, layout, row, 0) >> (7 - x % 8)) & 1);
  }
  return 0;
}

void reference_paint(Plane& plane, const Rect& clip, int x, int y, std::span<const uint8_t> tile,
                     TileLayout layout, uint8_t border, std::span<const uint8_t> background) {
  if (tile.empty()) return;
  ReferenceFill(plane, clip, tile, layout, border, background).run(x, y);
}

}  // namespace vx::gfx::testing
