#include "editor/paint_check.h"

#include <array>
#include <span>
#include <string_view>

#include "editor/pattern_lines.h"
#include "services/graphics/modes.h"
#include "services/graphics/paint.h"

namespace editor {
namespace {

using vx::gfx::TileLayout;

constexpr std::array<std::string_view, 16> kColourNames = {
    "black", "blue", "green", "cyan", "red", "magenta", "brown", "light grey", "dark grey",
    "light blue", "light green", "light cyan", "light red", "light magenta", "yellow", "white"};

std::span<const uint8_t> bytes_of(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// The box of one pair on a plane of its own, painted, and where it differs from the tile.
class PairBox {
 public:
  PairBox(const std::string& tile, TileLayout layout)
      : tile_(tile), layout_(layout), rows_(static_cast<int>(vx::gfx::tile_rows(tile.size(), layout))),
        // The inside starts on a line of tile row 0 and a column of tile column 0, so that its
        // lines and columns count as the tile's.
        left_(8), top_(rows_),
        width_(left_ + kCheckBoxWidth + 1), height_(top_ + kCheckBoxHeight + 1),
        pixels_(static_cast<size_t>(width_ * height_)) {}

  // Paints the box of that pair; the first line that differs from the tile, or -1.
  int paint(int area, int border, std::string_view background) {
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) at(x, y) = static_cast<uint8_t>(inside(x, y) ? area : border);
    vx::gfx::Plane plane{pixels_.data(), width_, height_};
    vx::gfx::paint_tile(plane, vx::gfx::Rect{0, 0, width_ - 1, height_ - 1}, left_, top_,
                        bytes_of(tile_), layout_, static_cast<uint8_t>(border),
                        bytes_of(background));
    for (int line = 0; line < kCheckBoxHeight; ++line)
      if (!line_as_tile(line)) return line;
    return -1;
  }

  // Whether every line from `line` down still holds the area colour alone.
  bool unchanged_from(int line, int area) const {
    for (int y = top_ + line; y < top_ + kCheckBoxHeight; ++y)
      for (int x = left_; x < left_ + kCheckBoxWidth; ++x)
        if (pixels_[static_cast<size_t>(y * width_ + x)] != area) return false;
    return true;
  }

  int rows() const { return rows_; }
  // The background string of one tile row: its bytes, a short last row completed by zeros.
  std::string row_bytes(int row) const {
    const size_t per_row = static_cast<size_t>(vx::gfx::bytes_per_row(layout_));
    std::string bytes = tile_.substr(std::min(tile_.size(), static_cast<size_t>(row) * per_row), per_row);
    bytes.resize(per_row, '\0');
    return bytes;
  }

 private:
  bool inside(int x, int y) const {
    return x >= left_ && x < left_ + kCheckBoxWidth && y >= top_ && y < top_ + kCheckBoxHeight;
  }
  uint8_t& at(int x, int y) { return pixels_[static_cast<size_t>(y * width_ + x)]; }

  bool line_as_tile(int line) const {
    const int y = top_ + line;
    const vx::gfx::TileRow colours = vx::gfx::decode_row(tile_, static_cast<size_t>(y % rows_), layout_);
    for (int x = left_; x < left_ + kCheckBoxWidth; ++x)
      if (pixels_[static_cast<size_t>(y * width_ + x)] != colours[static_cast<size_t>(x % 8)])
        return false;
    return true;
  }

  const std::string& tile_;
  TileLayout layout_;
  int rows_;
  int left_, top_, width_, height_;
  std::vector<uint8_t> pixels_;
};

// Looks for the tile row that, as the background, lets the fill cover the box.
void find_background(PairBox& box, CheckedPair& pair, const std::string& tile, TileLayout layout) {
  const int first_row = pair.first_line % box.rows();
  for (int k = 0; k < box.rows(); ++k) {
    const std::string background = box.row_bytes((first_row + k) % box.rows());
    if (box.paint(pair.area, pair.border, background) >= 0) continue;
    if (vx::gfx::background_allowed(bytes_of(tile), bytes_of(background), layout)) {
      pair.background = background;
      return;
    }
    if (!pair.refused_background) pair.refused_background = background;
  }
}

std::string colour_name(int mode, int palette, int colour) {
  std::string_view name = kColourNames[static_cast<size_t>(colour)];
  if (mode == 2) name = colour == 0 ? "black" : "white";
  if (mode == 1 && colour > 0) name = kColourNames[static_cast<size_t>(8 + 2 * colour + palette)];
  return std::to_string(colour) + " " + std::string(name);
}

// The background string as the line that sets it.
std::string background_line(const std::string& bytes) {
  PatternCodeOptions options;
  options.variable = "B$";
  return write_pattern_statement(bytes, true, options);
}

// "0-3, 5, 7-14".
std::string ranges(const std::vector<int>& numbers) {
  std::string text;
  for (size_t i = 0; i < numbers.size();) {
    size_t j = i;
    while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1) ++j;
    if (!text.empty()) text += ", ";
    text += std::to_string(numbers[i]);
    if (j > i) text += "-" + std::to_string(numbers[j]);
    i = j + 1;
  }
  return text;
}

std::string padded(std::string text, size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text + "  ";
}

bool same_outcome(const CheckedPair& a, const CheckedPair& b) {
  return a.area == b.area && a.first_line == b.first_line && a.stops == b.stops &&
         a.background == b.background && a.refused_background == b.refused_background;
}

}  // namespace

std::vector<CheckedPair> check_pattern(const std::string& tile, int mode) {
  const vx::gfx::ModeInfo& info = *vx::gfx::find_mode(mode);
  std::vector<CheckedPair> failing;
  if (tile.empty()) return failing;
  PairBox box(tile, info.tile_layout);
  for (int area = 0; area < info.colours; ++area) {
    for (int border = 0; border < info.colours; ++border) {
      if (border == area) continue;
      const int first_line = box.paint(area, border, {});
      if (first_line < 0) continue;
      CheckedPair pair{area, border, first_line, box.unchanged_from(first_line, area), {}, {}};
      find_background(box, pair, tile, info.tile_layout);
      failing.push_back(pair);
    }
  }
  return failing;
}

std::string check_report(const std::string& tile, int mode, int palette) {
  const std::vector<CheckedPair> failing = check_pattern(tile, mode);
  const vx::gfx::ModeInfo& info = *vx::gfx::find_mode(mode);
  const int rows = static_cast<int>(vx::gfx::tile_rows(tile.size(), info.tile_layout));
  std::string text = "PAINT of the pattern in mode " + std::to_string(mode) + ", from the top left inside a box of " +
                     std::to_string(kCheckBoxWidth) + " x " + std::to_string(kCheckBoxHeight) +
                     " pixels,\nfor each area colour in the box and border colour around it (lines and pattern\nrows counted from 1).\n\n";
  if (!failing.empty()) {
    text += padded("area colour", 16) + padded("borders", 12) + padded("what happens", 26) +
            "background string that fixes it\n";
  }
  for (size_t i = 0; i < failing.size();) {
    const CheckedPair& pair = failing[i];
    std::vector<int> borders;
    size_t j = i;
    for (; j < failing.size() && same_outcome(failing[j], pair); ++j)
      borders.push_back(failing[j].border);
    // A fill that stops paints the line before the first unpainted one and goes no further:
    // that line's row, painted over its own colour, is the trap.
    const int line = pair.stops ? pair.first_line - 1 : pair.first_line;
    const std::string where = "line " + std::to_string(line + 1) + " (row " +
                              std::to_string(line % rows + 1) + ")";
    const std::string happens = (pair.stops ? "stops after " : "holes from ") + where;
    std::string fix = "none";
    if (pair.background)
      fix = background_line(*pair.background);
    else if (pair.refused_background)
      fix = "none: " + background_line(*pair.refused_background) + " is an Illegal function call";
    text += padded(colour_name(mode, palette, pair.area), 16) + padded(ranges(borders), 12) +
            padded(happens, 26) + fix + "\n";
    i = j;
  }
  if (failing.empty()) {
    text += "no trap\n";
  } else {
    text += "\nPAINT (x, y), PATTERN$, border, B$ carries the fill on over lines of B$'s row.\n";
    text += std::to_string(failing.size()) + (failing.size() == 1 ? " pair fails\n" : " pairs fail\n");
  }
  return text;
}

}  // namespace editor
