// The tile fill works on runs: maximal horizontal stretches of non-border pixels inside the clip.
//
// Painting only ever turns non-border pixels into tile colours, so the border only grows, and a
// run is always painted whole the first time the fill reaches any of it (its ends are border or
// clip edge, and stay so). Every run is therefore painted at most once, and a bitmap of painted
// pixels tells the fill where it has been. That bitmap is what ends the fill on lines whose tile
// row is a background row (all zero bytes, or the first row of the background string): such a
// run carries the fill on even when painting it changed nothing,
// and without the bitmap two such lines would hand the fill back and forth for ever.
//
// Memory: the bitmap (one bit a pixel of the clip), one tile row a line of the clip, and a stack
// of painted runs still to carry on, each run pushed at most once. All of it bounded by the
// clip's size, whatever the shape or the tile.
#include "services/graphics/paint.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <vector>

namespace vx::gfx {
namespace {

// A row written out twice, so that eight pixels from any x mod 8 are one read.
using TwoTileWidths = std::array<uint8_t, 16>;

// One bit for each pixel of the clip rectangle: set once the fill has painted it.
class PaintedSet {
 public:
  explicit PaintedSet(const Rect& area)
      : left_(area.left),
        top_(area.top),
        words_per_line_((area.right - area.left + 64) / 64),
        bits_(static_cast<size_t>(words_per_line_) *
              static_cast<size_t>(area.bottom - area.top + 1)) {}

  bool contains(int x, int y) const {
    const unsigned i = offset(x);
    return (line(y)[i / 64] >> (i % 64)) & 1u;
  }

  void add(int y, int x1, int x2) {
    uint64_t* words = line(y);
    for (unsigned i = offset(x1), last = offset(x2); i <= last;) {
      const unsigned bit = i % 64;
      const unsigned count = std::min(64 - bit, last - i + 1);
      const uint64_t mask = count == 64 ? ~uint64_t{0} : ((uint64_t{1} << count) - 1) << bit;
      words[i / 64] |= mask;
      i += count;
    }
  }

  // The first x in [x, limit] not yet painted, or limit + 1.
  int next_unpainted(int x, int y, int limit) const {
    const uint64_t* words = line(y);
    for (unsigned i = offset(x), last = offset(limit); i <= last;) {
      const uint64_t open = ~words[i / 64] >> (i % 64);
      if (open != 0)
        return std::min(left_ + static_cast<int>(i) + std::countr_zero(open), limit + 1);
      i += 64 - i % 64;
    }
    return limit + 1;
  }

 private:
  // Callers keep x and y inside the clip, so the offsets are never negative.
  unsigned offset(int x) const { return static_cast<unsigned>(x - left_); }
  uint64_t* line(int y) { return &bits_[static_cast<size_t>(y - top_) * words_per_line_]; }
  const uint64_t* line(int y) const {
    return &bits_[static_cast<size_t>(y - top_) * words_per_line_];
  }

  int left_;
  int top_;
  int words_per_line_;
  std::vector<uint64_t> bits_;
};

class TileFill {
 public:
  TileFill(Plane& plane, const Rect& area, std::span<const uint8_t> tile, TileLayout layout,
           uint8_t border, std::span<const uint8_t> background)
      : plane_(plane), area_(area), border_(border), painted_(area) {
    const TileRow background_row = decode_row(background, 0, layout);
    const size_t rows = tile_rows(tile.size(), layout);
    for (int y = area.top; y <= area.bottom; ++y) {
      const TileRow colours = decode_row(tile, static_cast<size_t>(y) % rows, layout);
      TwoTileWidths twice{};
      std::copy(colours.begin(), colours.end(), twice.begin());
      std::copy(colours.begin(), colours.end(), twice.begin() + 8);
      line_colours_.push_back(twice);
      line_is_background_.push_back(colours == TileRow{} || colours == background_row);
    }
  }

  void fill_from(int x, int y) {
    int left = x;
    while (left > area_.left && !is_border(left - 1, y)) --left;
    const int right = run_end(x, y);
    paint(y, left, right);
    // The start run carries the fill both ways, changed or not.
    const Run start{y, left, right, 0, 0, -1};
    spread(start, y - 1, left, right);
    spread(start, y + 1, left, right);
    while (!pending_.empty()) {
      const Run run = pending_.back();
      pending_.pop_back();
      spread(run, run.y + run.towards, run.left, run.right);
      // Back on the line it came from, the parent run covers its own x range: only the parts
      // beyond the parent's ends can touch runs not yet painted.
      const int back = run.y - run.towards;
      if (run.left < run.parent_left) spread(run, back, run.left, run.parent_left - 1);
      if (run.right > run.parent_right) spread(run, back, run.parent_right + 1, run.right);
    }
  }

 private:
  struct Run {
    int y, left, right;
    int towards;                    // +1 or -1: the line after y in the direction it was reached
    int parent_left, parent_right;  // the run on line y - towards it was reached from
  };

  bool is_border(int x, int y) const { return plane_.at(x, y) == border_; }

  // The last x of the run that holds (x, y): just before the next border pixel or the clip edge.
  int run_end(int x, int y) const {
    const uint8_t* line = &plane_.at(0, y);
    // Most runs in a crowded picture are short: look at a few pixels before calling memchr.
    for (const int scan_end = std::min(x + 16, area_.right + 1); x < scan_end; ++x)
      if (line[x] == border_) return x - 1;
    if (x > area_.right) return area_.right;
    const void* stop = std::memchr(line + x, border_, static_cast<size_t>(area_.right - x + 1));
    return stop ? static_cast<int>(static_cast<const uint8_t*>(stop) - line) - 1 : area_.right;
  }

  // Paints every run on line y that shares an x with first .. last, runs of `from`'s line, and
  // keeps those that carry the fill on.
  void spread(const Run& from, int y, int first, int last) {
    if (y < area_.top || y > area_.bottom) return;
    for (int x = first; x <= last;) {
      if (painted_.contains(x, y)) {
        x = painted_.next_unpainted(x, y, last);
        continue;
      }
      if (is_border(x, y)) {
        ++x;
        continue;
      }
      // Only the first run can reach left of `first`: any later one starts just after a border
      // pixel, because the ends of a painted run are border too.
      int left = x;
      if (x == first)
        while (left > area_.left && !is_border(left - 1, y)) --left;
      const int right = run_end(x, y);
      const bool changed = paint(y, left, right);
      if (changed || line_is_background_[y - area_.top])
        pending_.push_back({y, left, right, y - from.y, from.left, from.right});
      x = right + 2;
    }
  }

  // Paints x1 .. x2 of line y with the tile; tells whether any pixel changed.
  bool paint(int y, int x1, int x2) {
    painted_.add(y, x1, x2);
    const uint8_t* colours = line_colours_[y - area_.top].data();
    uint8_t* line = &plane_.at(0, y);
    if (x2 - x1 < 7) {
      unsigned differ = 0;
      for (int x = x1; x <= x2; ++x) {
        differ |= line[x] ^ colours[x % 8];
        line[x] = colours[x % 8];
      }
      return differ != 0;
    }
    // Eight pixels at a time, the tile row read from the pixel that x1 falls on. The last eight
    // end at x2 and may overlap the step before, which only writes the same colours again.
    uint64_t differ = 0;
    auto eight_at = [&](int x, uint64_t word) {
      uint64_t old = 0;
      std::memcpy(&old, line + x, sizeof old);
      differ |= old ^ word;
      std::memcpy(line + x, &word, sizeof word);
    };
    uint64_t word = 0;
    std::memcpy(&word, colours + x1 % 8, sizeof word);
    for (int x = x1; x + 7 < x2; x += 8) eight_at(x, word);
    std::memcpy(&word, colours + (x2 - 7) % 8, sizeof word);
    eight_at(x2 - 7, word);
    return differ != 0;
  }

  Plane& plane_;
  Rect area_;
  uint8_t border_;
  PaintedSet painted_;
  std::vector<TwoTileWidths> line_colours_;  // the tile row of each line of the clip
  std::vector<bool> line_is_background_;     // that tile row is a background row
  std::vector<Run> pending_;                 // painted runs that still carry the fill on
};

}  // namespace

void paint_tile(Plane& plane, const Rect& clip, int x, int y, std::span<const uint8_t> tile,
                TileLayout layout, uint8_t border, std::span<const uint8_t> background) {
  // The fill keeps inside the plane even if a caller passes a larger clip rectangle.
  const Rect area{std::max(clip.left, 0), std::max(clip.top, 0),
                  std::min(clip.right, plane.width - 1), std::min(clip.bottom, plane.height - 1)};
  if (!area.contains(x, y) || tile.empty()) return;
  if (plane.at(x, y) == border) return;
  TileFill(plane, area, tile, layout, border, background).fill_from(x, y);
}

bool background_allowed(std::span<const uint8_t> tile, std::span<const uint8_t> background,
                        TileLayout layout) {
  if (background.empty() || tile.empty()) return true;
  const int rows = static_cast<int>(tile_rows(tile.size(), layout));
  const TileRow background_row = decode_row(background, 0, layout);
  int equal_in_a_row = 0;
  for (int k = 0; k < std::max(rows, 3); ++k) {
    const bool equal = decode_row(tile, static_cast<size_t>(k % rows), layout) == background_row;
    equal_in_a_row = equal ? equal_in_a_row + 1 : 0;
    if (equal_in_a_row > 2) return false;
  }
  return true;
}

}  // namespace vx::gfx
