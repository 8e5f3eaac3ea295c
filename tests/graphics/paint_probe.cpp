// Paints one preview case with our drawing and fill, and prints the whole screen's pixels, so
// that a script can hold them against another BASIC's. The case comes on standard input:
//
//   mode 9                          a graphics mode: its size, tile layout and default foreground
//   viewport 320 42 600 270         corners, absolute and inclusive
//   frame 2                         the frame colour drawn one pixel outside the viewport
//   tile 204 204 255 0              the tile's bytes
//   box 320 60 600 63 4 filled      optional, any number: drawn after the viewport is opened,
//   box 330 70 340 80 9 outline     clipped to it, before the fill
//   background 255 0 0 0            optional: PAINT's fourth argument
//
// The viewport is cleared to 0 and framed, then filled from its point (1, 1) with the mode's
// default foreground as the border. Output: "width height", then one line a pixel row, a hex
// digit a pixel; or the one line "Illegal function call" when BASIC refuses the background.
#include <cstdio>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "services/graphics/draw.h"
#include "services/graphics/modes.h"
#include "services/graphics/paint.h"
#include "tests/graphics/preview.h"

namespace {

using vx::gfx::ModeInfo;
using vx::gfx::Plane;
using vx::gfx::Rect;

struct Box {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0, colour = 0;
  bool filled = false;
};

struct Case {
  const ModeInfo* mode = nullptr;
  std::optional<Rect> viewport;
  int frame = 0;
  std::vector<uint8_t> tile;
  std::vector<uint8_t> background;
  std::vector<Box> boxes;
};

// Reads the case; on a malformed line says which and gives nothing.
std::optional<Case> read_case(std::istream& in) {
  Case c;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    std::istringstream words(line);
    std::string key;
    if (!(words >> key)) continue;
    bool ok = true;
    if (key == "mode") {
      int mode = -1;
      ok = static_cast<bool>(words >> mode);
      c.mode = vx::gfx::find_mode(mode);
      ok = ok && c.mode && c.mode->available && c.mode->width_px > 0;
    } else if (key == "viewport") {
      Rect r;
      ok = static_cast<bool>(words >> r.left >> r.top >> r.right >> r.bottom);
      c.viewport = r;
    } else if (key == "frame") {
      ok = static_cast<bool>(words >> c.frame);
    } else if (key == "tile" || key == "background") {
      std::vector<uint8_t>& bytes = key == "tile" ? c.tile : c.background;
      for (int byte; words >> byte;) {
        ok = ok && byte >= 0 && byte <= 255;
        bytes.push_back(static_cast<uint8_t>(byte));
      }
      ok = ok && words.eof();
    } else if (key == "box") {
      Box b;
      std::string kind;
      ok = static_cast<bool>(words >> b.x1 >> b.y1 >> b.x2 >> b.y2 >> b.colour >> kind) &&
           (kind == "filled" || kind == "outline");
      b.filled = kind == "filled";
      c.boxes.push_back(b);
    } else {
      ok = false;
    }
    if (!ok) {
      std::cerr << "paint_probe: line " << number << " is not understood: " << line << "\n";
      return std::nullopt;
    }
  }
  if (!c.mode || !c.viewport || c.tile.empty()) {
    std::cerr << "paint_probe: a case needs a graphics mode, a viewport and a tile\n";
    return std::nullopt;
  }
  const Rect& v = *c.viewport;
  if (v.left >= v.right || v.top >= v.bottom || v.left < 0 || v.top < 0 ||
      v.right >= c.mode->width_px || v.bottom >= c.mode->height_px) {
    std::cerr << "paint_probe: the viewport must lie on the screen, left above right\n";
    return std::nullopt;
  }
  return c;
}

}  // namespace

int main() {
  const std::optional<Case> c = read_case(std::cin);
  if (!c) return 2;
  const ModeInfo& mode = *c->mode;
  std::vector<uint8_t> pixels(static_cast<size_t>(mode.width_px * mode.height_px), 0);
  Plane plane{pixels.data(), mode.width_px, mode.height_px};
  const Rect& view = *c->viewport;

  vx::gfx::testing::open_viewport(plane, view, static_cast<uint8_t>(c->frame));
  for (const Box& b : c->boxes) {
    auto draw = b.filled ? vx::gfx::fill_box : vx::gfx::draw_box;
    draw(plane, view, b.x1, b.y1, b.x2, b.y2, static_cast<uint8_t>(b.colour));
  }
  if (!vx::gfx::background_allowed(c->tile, c->background, mode.tile_layout)) {
    std::puts("Illegal function call");
    return 0;
  }
  vx::gfx::paint_tile(plane, view, view.left + 1, view.top + 1, c->tile, mode.tile_layout,
                      static_cast<uint8_t>(mode.default_foreground), c->background);

  std::string out = std::to_string(mode.width_px) + " " + std::to_string(mode.height_px) + "\n";
  for (int y = 0; y < mode.height_px; ++y) {
    for (int x = 0; x < mode.width_px; ++x) out += "0123456789abcdef"[plane.at(x, y) & 15];
    out += '\n';
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}
